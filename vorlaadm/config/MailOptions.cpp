#include "vorlaadm/config/MailOptions.h"

#include <algorithm>
#include <charconv>

#include "core/ClientSettings.h"
#include "core/MessageScrambler.h"
#include "core/ScramblerSetting.h"
#include "core/TextTable.h"
#include "forms/ColumnSets.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "platform/win/Controls.h"
#include "print/PrintManager.h"
#include "print/mail/SmtpSession.h"
#include "vorlaadm/config/PrintConfig.h"

namespace vorla::admin {

namespace win = vorla::win;

namespace {

std::string TrimBlanksAndTabs(std::string text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && blank(text[start]))
        ++start;
    return text.substr(start);
}

bool EqualsNoCase(std::string_view a, std::string_view b) { return vorla::platform::EqualsNoCase(a, b); }

std::string Scrambled(const vorla::MessageScrambler& scrambler, std::string_view text, bool& ok) {
    std::string out;
    ok = scrambler.ScrambleText(text, out) == vorla::MessageScrambler::kOk && out.size() <= 999;
    if (!ok)
        return {};
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03zu", out.size());
    return digits + out;
}

}  // namespace

bool IsUsableMailServer(std::string_view server) {
    return !server.empty() && server.size() <= 100 &&
           std::none_of(server.begin(), server.end(), [](char c) {
               return static_cast<unsigned char>(c) <= ' ' || c == 0x7F || c == ':';
           });
}

bool IsUsableMailPort(std::string_view port) {
    if (port.empty())
        return true;
    int number = 0;
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
    return ec == std::errc() && end == port.data() + port.size() && number >= 1 && number <= 65535;
}

std::string SetIniKeys(std::string_view bytes, std::string_view section,
                       const std::vector<std::pair<std::string, std::string>>& values) {
    const std::string end = bytes.find("\r\n") != std::string_view::npos || bytes.empty() ? "\r\n" : "\n";
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        std::string line(bytes.substr(0, lf));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        bytes = lf == std::string_view::npos ? std::string_view() : bytes.substr(lf + 1);
    }
    std::vector<bool> done(values.size(), false);
    int sectionStart = -1;
    int sectionEnd = static_cast<int>(lines.size());
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const std::string t = TrimBlanksAndTabs(lines[static_cast<std::size_t>(i)]);
        if (!t.empty() && t.front() == '[') {
            const std::size_t close = t.find(']');
            const std::string name = close == std::string::npos ? t.substr(1) : t.substr(1, close - 1);
            if (sectionStart >= 0) {
                sectionEnd = i;
                break;
            }
            if (EqualsNoCase(TrimBlanksAndTabs(name), section))
                sectionStart = i;
            continue;
        }
        if (sectionStart < 0)
            continue;
        const std::size_t eq = t.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = TrimBlanksAndTabs(t.substr(0, eq));
        for (std::size_t k = 0; k < values.size(); ++k)
            if (!done[k] && EqualsNoCase(key, values[k].first)) {
                lines[static_cast<std::size_t>(i)] = values[k].first + "=" + values[k].second;
                done[k] = true;
            }
    }
    std::vector<std::string> added;
    for (std::size_t k = 0; k < values.size(); ++k)
        if (!done[k])
            added.push_back(values[k].first + "=" + values[k].second);
    if (sectionStart < 0) {
        lines.push_back("[" + std::string(section) + "]");
        lines.insert(lines.end(), added.begin(), added.end());
    } else {
        // After the section's last line that is not empty.
        int at = sectionEnd;
        while (at > sectionStart + 1 && TrimBlanksAndTabs(lines[static_cast<std::size_t>(at - 1)]).empty())
            --at;
        lines.insert(lines.begin() + at, added.begin(), added.end());
    }
    std::string out;
    for (const std::string& line : lines)
        out += line + end;
    return out;
}

MailOptionsDlg::MailOptionsDlg(win::Window* parent)
    : ABaseDialog(parent, "MailOptionsDlg", (RegisterAdminTemplates(), kMailOptionsTemplate)) {
    for (int id : {6040, 6042, 6025, 6021, 6015})
        AddStatic(id);
    AddGroupBox(6031);
    AddEdit(kServer, 100);
    AddEdit(kPort, 10);
    AddComboBox(kMethod);
    AddEdit(kUser, 100);
    AddEdit(kPassword, 100);
    AddGroupBox(6032);
    for (int id : {kPlain, kTls, kSsl})
        AddRadioButton(id);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddButton(win::cmd::Help);
}

MailOptionsDlg::~MailOptionsDlg() { Wipe(); }

void MailOptionsDlg::Wipe() {
    vorla::mail::WipeText(user_);
    vorla::mail::WipeText(password_);
    if (IsWindow())
        if (win::Window* w = Item(kPassword)) {
            std::string shown = w->Text();
            vorla::mail::WipeText(shown);
        }
}

bool MailOptionsDlg::OnInitDialog() {
    ABaseDialog::OnInitDialog();
    PrintManager* mail = GetPrintManager();
    std::string server = mail != nullptr ? mail->mailServer : std::string();
    std::string port = mail != nullptr ? mail->mailPort : std::string();
    if (port.empty())
        port = "25";
    method_ = mail != nullptr ? mail->authMethod : std::string();
    const std::string security = mail != nullptr ? mail->secureConnection : std::string();
    if (mail != nullptr && !mail->mailUser.empty()) {
        user_ = mail->mailUser;
        password_ = mail->mailPassword;
    }
    if (!method_.empty() && method_ != "LOGIN" && method_ != "PLAIN") {
        vorla::ShowMessage(this, "AUTH_NOT_SUPPORTED", "");
        method_.clear();
    }
    if (method_.empty()) {
        vorla::mail::WipeText(user_);
        vorla::mail::WipeText(password_);
    }
    SetItemText(kServer, server);
    SetItemText(kPort, port);
    if (auto* combo = dynamic_cast<win::ComboBox*>(Item(kMethod))) {
        for (const char* m : {"", "LOGIN", "PLAIN"})
            combo->AddString(m);
        combo->SetCurSel(method_ == "LOGIN" ? 1 : method_ == "PLAIN" ? 2 : 0);
    }
    SetItemText(kUser, user_);
    SetItemText(kPassword, password_);
    for (int id : {kUser, kPassword})
        if (win::Window* w = Item(id))
            w->Enable(!method_.empty());
    const int chosen = security == "SSL" ? kSsl : security == "TLS" ? kTls : kPlain;
    for (int id : {kPlain, kTls, kSsl})
        if (auto* b = dynamic_cast<win::Button*>(Item(id)))
            b->SetCheck(id == chosen ? 1 : 0);
    OnServerChange();
    return true;
}

void MailOptionsDlg::OnServerChange() {
    if (win::Window* ok = Item(win::cmd::Ok))
        ok->Enable(!TrimBlanksAndTabs(ItemText(kServer)).empty());
}

void MailOptionsDlg::OnAuthTypeChange() {
    const auto* combo = dynamic_cast<const win::ComboBox*>(Item(kMethod));
    const int sel = combo != nullptr ? combo->GetCurSel() : -1;
    method_ = sel > 0 ? combo->GetLBText(sel) : std::string();
    SetItemText(kUser, method_.empty() ? std::string() : user_);
    SetItemText(kPassword, method_.empty() ? std::string() : password_);
    for (int id : {kUser, kPassword})
        if (win::Window* w = Item(id))
            w->Enable(!method_.empty());
}

void MailOptionsDlg::OnOK() {
    const std::string server = TrimBlanksAndTabs(ItemText(kServer).substr(0, 100));
    if (server.empty())
        return;
    std::string port = TrimBlanksAndTabs(ItemText(kPort).substr(0, 10));
    if (port == "25")
        port.clear();
    // Every value is checked before anything is written, so a refusal leaves all as it was.
    if (!IsUsableMailServer(server) || !IsUsableMailPort(port)) {
        vorla::ShowMessage(this, "IDE_MAIL_SERVER_UNUSABLE", "s", {port.empty() ? server : server + ":" + port});
        return;
    }
    std::string user = method_.empty() ? std::string() : TrimBlanksAndTabs(ItemText(kUser).substr(0, 100));
    std::string password = method_.empty() ? std::string() : ItemText(kPassword).substr(0, 100);
    std::string login;
    if (!user.empty()) {
        const vorla::MessageScrambler scrambler = vorla::ConfiguredScrambler();
        bool okUser = false, okPassword = false;
        login = Scrambled(scrambler, user, okUser) + Scrambled(scrambler, password, okPassword);
        if (!okUser || !okPassword) {
            vorla::mail::WipeText(password);
            vorla::ShowMessage(this, "IDE_MAIL_LOGIN_UNUSABLE", "");
            return;
        }
    }
    const std::string security = dynamic_cast<win::Button*>(Item(kSsl))->GetCheck() == 1   ? "SSL"
                                 : dynamic_cast<win::Button*>(Item(kTls))->GetCheck() == 1 ? "TLS"
                                                                                            : "NONE";
    const std::string iniPath = vorla::platform::ResolvePath(SettingsFilePath(2));
    const std::string before = vorla::platform::ReadFile(iniPath).value_or(std::string());
    const std::string after = SetIniKeys(before, "Mail",
                                         {{"MailServer", port.empty() ? server : server + ":" + port},
                                          {"AuthMethod", method_},
                                          {"SecureConnection", security}});
    if (iniPath.empty() || !ReplaceFileAtomically(iniPath, after)) {
        vorla::mail::WipeText(password);
        vorla::ShowMessage(this, "IDE_FAILED_TO_OPEN_FOR_WRITING", "s s", {iniPath, ""});
        return;
    }
    std::string pwdPath;
    MakeProfileCommonPath(pwdPath, {"tab", "EMailPwd.dat"});
    pwdPath = vorla::platform::ResolvePath(pwdPath);
    if (user.empty())
        vorla::platform::RemoveFile(pwdPath);
    else if (!vorla::platform::WritePrivateFile(pwdPath, login))
        vorla::ShowMessage(this, "FailedToSaveMailPwd", "");
    std::fill(login.begin(), login.end(), '\0');
    if (PrintManager* mail = GetPrintManager()) {
        mail->mailServer = server;
        mail->mailPort = port;
        mail->authMethod = method_;
        mail->mailUser = user;
        mail->mailPassword = password;
        mail->secureConnection = security;
    }
    vorla::mail::WipeText(user);
    vorla::mail::WipeText(password);
    Wipe();
    EndDialog(win::cmd::Ok);
}

void MailOptionsDlg::OnCancel() {
    Wipe();
    ABaseDialog::OnCancel();
}

bool MailOptionsDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kMethod && code == win::notify::ComboSelChange) {
        OnAuthTypeChange();
        return true;
    }
    if (id == kServer && code == win::notify::EditChange) {
        OnServerChange();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

int RunMailOptions(win::Window* parent) {
    MailOptionsDlg dialog(parent);
    return dialog.DoModal() == win::cmd::Ok ? 1 : 0;
}

}  // namespace vorla::admin
