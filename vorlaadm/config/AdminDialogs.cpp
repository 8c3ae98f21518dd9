#include "vorlaadm/config/AdminDialogs.h"

#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Template.h"
#include "vorlaadm/config/PrintConfig.h"
#include "vorlaadm/languages/controls/CFolderBrowser.h"

namespace vorla::admin {

namespace win = vorla::win;

namespace {

bool EndsWithSeparator(const std::string& text) {
    return !text.empty() && (text.back() == vorla::platform::kPathSeparator || text.back() == '\\');
}

// A folder chooser of NetDlg is open (the chooser runs modally; a second Browse waits).
bool g_browsing = false;

}  // namespace

void AppendBackslash(std::string& text) {
    if (!EndsWithSeparator(text))
        text += vorla::platform::kPathSeparator;
}

// --- MsgDlg -----------------------------------------------------------------------------------------

MsgDlg::MsgDlg(win::Window* parent, std::string text)
    : ABaseDialog(parent, "MsgDlg", (RegisterAdminTemplates(), kMsgDlgTemplate)), text_(std::move(text)) {
    AddButton(win::cmd::Ok);
    AddStatic(kIcon);
    AddStatic(kText);
}

const win::MessageMap& MsgDlg::ClassMessageMap() {
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                     {win::MapMessage(win::msg::Timer, &MsgDlg::OnTimerMessage)}};
    return map;
}

bool MsgDlg::OnInitDialog() {
    const bool result = ABaseDialog::OnInitDialog();
    // The information icon.
    std::string icon;
    MakeCommonPath(icon, {"Bmp", "Information.png"});
    if (auto* picture = dynamic_cast<win::Static*>(Item(kIcon)))
        picture->SetImageFile(vorla::platform::ResolvePath(icon));
    if (vorla::TextTable* texts = vorla::GetTextTable()) {
        // The entry is a format for one text; any other conversion gets nothing to read.
        const std::string format = texts->GetControlText("MsgDlg", "Static", "Text", "s");
        if (win::Window* label = Item(kText))
            label->SetText(vorla::FormatWithArgs(format, {text_}, 500));
    }
    SetTimer(kTimer, kMilliseconds);
    return result;
}

win::LResult MsgDlg::OnTimerMessage(win::WParam id, win::LParam) {
    if (static_cast<int>(id) != kTimer)
        return Default();
    KillTimer(kTimer);
    OnOK();
    return 0;
}

void MsgDlg::OnOK() {
    KillTimer(kTimer);
    EndDialog(win::cmd::Ok);
}

void RunMsgDlg(win::Window* parent, const std::string& text) {
    MsgDlg dialog(parent, text);
    dialog.DoModal();
}

// --- NetDlg -----------------------------------------------------------------------------------------

NetDlg::NetDlg(win::Window* parent) : ABaseDialog(parent, "NetDlg", (RegisterAdminTemplates(), kNetDlgTemplate)) {
    AddGroupBox(kUserGroup);
    AddGroupBox(kDirGroup);
    AddButton(kBrowse);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddEdit(kUserName, 100);
    AddEdit(kDirectory, 259);
}

bool NetDlg::OnInitDialog() {
    ABaseDialog::OnInitDialog();
    PlaceInWorkArea();
    if (!caption.empty())
        SetWindowTextAnsi(caption);
    if (win::Window* user = Item(kUserName))
        user->SetText(userName);
    if (win::Window* dir = Item(kDirectory))
        dir->SetText(directory);
    if (win::Window* browse = Item(kBrowse))
        browse->Enable(!userName.empty());
    if (win::Window* user = Item(kUserName))
        user->SetFocus();
    return false;  // the focus is set
}

void NetDlg::PlaceInWorkArea() {
    const win::Rect work = win::WorkAreaRect();
    const int left = work.left + work.Width() / 4;
    const int top = work.top + work.Height() / 4 + 50;
    Move(win::Rect{left, top, left + (work.Width() - work.Width() / 2), top + work.Height() / 4});
    ArrangeControls();
}

void NetDlg::ArrangeControls() {
    const win::Rect client = ClientRect();
    const auto place = [this](int id, int left, int top, int width, int height) {
        if (win::Window* w = Item(id))
            w->Move(win::Rect{left, top, left + std::max(width, 0), top + std::max(height, 0)});
    };
    const auto height = [this](int id, int fallback) {
        win::Window* w = Item(id);
        return w != nullptr && w->WindowRect().Height() > 0 ? w->WindowRect().Height() : fallback;
    };
    const int editHeight = height(kUserName, 22);
    const int buttonHeight = height(win::cmd::Ok, 26);
    const int buttonWidth = std::max(Item(win::cmd::Ok) != nullptr ? Item(win::cmd::Ok)->WindowRect().Width() : 0, 75);
    const int groupTop = 30;
    const int groupHeight = editHeight + 20 + 10 + buttonHeight + 10;
    const int userWidth = client.Width() / 3;
    place(kUserGroup, 10, groupTop, userWidth, groupHeight);
    place(kUserName, 20, groupTop + 20, userWidth - 20, editHeight);
    const int dirLeft = 10 + userWidth + 10;
    const int dirWidth = client.Width() - 30 - dirLeft;
    place(kDirGroup, dirLeft, groupTop, dirWidth, groupHeight);
    place(kDirectory, dirLeft + 10, groupTop + 20, dirWidth - 20, editHeight);
    place(kBrowse, dirLeft + dirWidth - 10 - buttonWidth, groupTop + 20 + editHeight + 10, buttonWidth, buttonHeight);
    const int bottom = client.Height() - 5 - buttonHeight;
    place(win::cmd::Cancel, dirLeft + dirWidth - buttonWidth, bottom, buttonWidth, buttonHeight);
    place(win::cmd::Ok, dirLeft + dirWidth - 2 * buttonWidth - 10, bottom, buttonWidth, buttonHeight);
}

void NetDlg::OnUserNameChange() {
    if (win::Window* user = Item(kUserName))
        userName = user->Text();
    if (win::Window* browse = Item(kBrowse))
        browse->Enable(!userName.empty());
}

void NetDlg::OnBrowse() {
    if (g_browsing)
        return;
    g_browsing = true;
    CFolderBrowser chooser;
    if (vorla::TextTable* texts = vorla::GetTextTable())
        chooser.title = texts->GetControlText("DirDialog", "Static", "ChooseDir", "");
    const bool chosen = chooser.Browse();
    g_browsing = false;
    if (!chosen)
        return;
    chosenFolder_ = chooser.path;
    AppendBackslash(chosenFolder_);
    if (win::Window* dir = Item(kDirectory))
        dir->SetText(chosenFolder_);
}

void NetDlg::OnOK() {
    win::Window* dir = Item(kDirectory);
    directory = dir != nullptr ? dir->Text() : std::string();
    if (directory.empty()) {
        vorla::ShowMessage(this, "IDS_INSERT_PATH", "");
        if (win::Window* browse = Item(kBrowse))
            browse->SetFocus();
        return;
    }
    if (EndsWithSeparator(directory))
        directory.pop_back();
    if (win::Window* user = Item(kUserName))
        userName = user->Text();
    EndDialog(win::cmd::Ok);
}

bool NetDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kUserName && code == win::notify::EditChange) {
        OnUserNameChange();
        return true;
    }
    if (id == kBrowse && code == win::notify::Clicked) {
        OnBrowse();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

}  // namespace vorla::admin
