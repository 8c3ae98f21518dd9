// The message list, the one-message confirmation and the deletion warning.
#include "picklists/MessageDialogs.h"

#include "PickListTemplates.h"
#include "forms/AListBox.h"
#include "picklists/PickListRunner.h"
#include "platform/win/Template.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;

void RegisterPickListTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("pick lists", vorla::templates::PickListTemplates());
        return true;
    }();
    (void)done;
}

namespace {
int Registered(int templateId) {
    RegisterPickListTemplates();
    return templateId;
}
}  // namespace

bool ButtonUsable(ABaseDialog& dlg, int id) {
    win::Window* b = dlg.Item(id);
    return b != nullptr && b->IsEnabled() && b->IsVisible();
}

void AnchorControl(ABaseDialog& dlg, int id, int code) {
    if (win::Window* w = dlg.Item(id)) {
        dlg.Resizer().AddControl(w, code, id);
    }
}

// --- MessageListDlg -------------------------------------------------------------------------------

MessageListDlg::MessageListDlg(win::Window* parent, std::string_view section, const char* const* lines, int count,
                               int showOk, int enableOk, int selectable, int showCancel, int showHelp)
    : ABaseDialog(parent, section, Registered(kMessageListTemplate)),
      showOk_(showOk != 0),
      enableOk_(enableOk != 0),
      selectable_(selectable != 0),
      showCancel_(showCancel != 0),
      showHelp_(showHelp != 0) {
    // The caller's array is copied: entry 0 is the column format and never shown.
    if (lines != nullptr) {
        for (int i = 1; i < count; ++i) {
            lines_.emplace_back(lines[i] != nullptr ? lines[i] : "");
        }
    }
    AddButton(cmd::Help);
    AddButton(cmd::Cancel);
    AddButton(cmd::Ok);
    AddListBox(kMessageList, false, selectable_);
    List().ClearFlag();
}

AListBox& MessageListDlg::List() {
    return *dynamic_cast<AListBox*>(GetControl(kMessageList, BDLG_ALISTBOX));
}

bool MessageListDlg::OnInitDialog() {
    using namespace anchor;
    AnchorControl(*this, cmd::Ok, Right | Top);
    AnchorControl(*this, cmd::Cancel, Right | Bottom);
    AnchorControl(*this, cmd::Help, Right | Bottom);
    AnchorControl(*this, kMessageList, Left | Right | Top | Bottom);
    AnchorControl(*this, kDivider, Right | Top | Bottom);
    const bool r = ABaseDialog::OnInitDialog();
    AListBox& list = List();
    list.FreeLines();
    for (const std::string& line : lines_) {
        list.AddLine(line);
    }
    if (win::Window* ok = Item(cmd::Ok)) {
        ok->Enable(enableOk_);
        if (!showOk_) {
            ok->Show(false);
        }
    }
    if (!showCancel_) {
        if (win::Window* w = Item(cmd::Cancel)) w->Show(false);
    }
    if (!showHelp_) {
        if (win::Window* w = Item(cmd::Help)) w->Show(false);
    }
    if (selectable_) {
        list.ModifyStyle(0, win::style::TabStop);
    }
    return r;
}

void MessageListDlg::OnOK() {
    if (ButtonUsable(*this, cmd::Ok)) {
        EndDialog(cmd::Ok);
    }
}

// --- MessageConfirmDlg ----------------------------------------------------------------------------

const win::MessageMap& MessageConfirmDlg::ClassMessageMap() {
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                     {win::MapCommand(kConfirmAccept, &MessageConfirmDlg::OnAccept)}};
    return map;
}

MessageConfirmDlg::MessageConfirmDlg(win::Window* parent, std::string_view section, int enableAccept)
    : ABaseDialog(parent, section, Registered(kMessageConfirmTemplate)), enableAccept_(enableAccept != 0) {
    AddStatic(kConfirmText);
    AddButton(kConfirmAccept);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
}

bool MessageConfirmDlg::OnInitDialog() {
    using namespace anchor;
    AnchorControl(*this, kConfirmText, Left | Right | Top | Bottom);
    AnchorControl(*this, kConfirmAccept, Right | Top);
    AnchorControl(*this, cmd::Cancel, Right | Bottom);
    AnchorControl(*this, cmd::Help, Right | Bottom);
    AnchorControl(*this, kDivider, Right | Top | Bottom);
    const bool r = ABaseDialog::OnInitDialog();
    if (win::Window* accept = Item(kConfirmAccept)) {
        accept->Enable(enableAccept_);
    }
    return r;
}

void MessageConfirmDlg::OnAccept() {
    if (ButtonUsable(*this, kConfirmAccept)) {
        EndDialog(picklists::kAccepted);
    }
}

// --- DeleteError ----------------------------------------------------------------------------------

const win::MessageMap& DeleteError::ClassMessageMap() {
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                     {
                                         win::MapCommand(kDeleteStop, &DeleteError::OnStop),
                                         win::MapCommand(kDeleteSkip, &DeleteError::OnSkip),
                                         win::MapCommand(kDeleteOverride, &DeleteError::OnOverride),
                                         win::MapCommand(kDeleteOverrideAll, &DeleteError::OnOverrideAll),
                                     }};
    return map;
}

DeleteError::DeleteError(win::Window* parent, std::string_view message, int allowOverrideAll)
    : ABaseDialog(parent, "DeleteError", Registered(kDeleteErrorTemplate)),
      message_(message),
      allowOverrideAll_(allowOverrideAll != 0) {
    AddStatic(kDeleteErrorText);
    AddButton(kDeleteStop);
    AddButton(kDeleteSkip);
    AddButton(kDeleteOverride);
    AddButton(kDeleteOverrideAll);
    AddButton(cmd::Help);
}

bool DeleteError::OnInitDialog() {
    using namespace anchor;
    AnchorControl(*this, kDeleteErrorText, Left | Right | Top | Bottom);
    for (int id : {kDeleteStop, kDeleteSkip, kDeleteOverride, kDeleteOverrideAll}) {
        AnchorControl(*this, id, Right | Top);
    }
    AnchorControl(*this, cmd::Help, Right | Bottom);
    AnchorControl(*this, kDivider, Right | Top | Bottom);
    const bool r = ABaseDialog::OnInitDialog();
    if (win::Window* all = Item(kDeleteOverrideAll)) {
        all->Enable(allowOverrideAll_);
    }
    SetItemText(kDeleteErrorText, message_);
    return r;
}

void DeleteError::Answer(int id, int result) {
    if (ButtonUsable(*this, id)) {
        EndDialog(result);
    }
}

// --- runners --------------------------------------------------------------------------------------

int RunMessageListDlg(win::Window* parent, std::string_view section, const char* const* lines, int count, int showOk,
                      int enableOk, int selectable, int showCancel, int showHelp) {
    MessageListDlg dlg(parent, section, lines, count, showOk, enableOk, selectable, showCancel, showHelp);
    return dlg.DoModal() == cmd::Ok ? cmd::Ok : cmd::Cancel;
}

int RunMessageListDlg(win::Window* parent, std::string_view section, const std::vector<std::string>& items,
                      int showOk, int enableOk, int selectable, int showCancel, int showHelp) {
    std::vector<const char*> lines;
    lines.reserve(items.size());
    for (const std::string& item : items) {
        lines.push_back(item.c_str());
    }
    return RunMessageListDlg(parent, section, lines.data(), static_cast<int>(lines.size()), showOk, enableOk,
                             selectable, showCancel, showHelp);
}

int RunMessageConfirmDlg(win::Window* parent, std::string_view section, int enableAccept) {
    MessageConfirmDlg dlg(parent, section, enableAccept);
    return dlg.DoModal() == picklists::kAccepted ? picklists::kAccepted : picklists::kCancelled;
}

int RunDeleteErrorDlg(win::Window* parent, std::string_view message, int allowOverrideAll) {
    DeleteError dlg(parent, message, allowOverrideAll);
    const int result = dlg.DoModal();
    return result >= kDeleteAnswerStop && result <= kDeleteAnswerOverrideAll ? result : kDeleteAnswerSkip;
}

vorla::win::Size ItemSize(ABaseDialog& dlg, int id) {
    vorla::win::Window* w = dlg.Item(id);
    if (w == nullptr) return {};
    const vorla::win::Rect r = w->WindowRect();
    return {r.Width(), r.Height()};
}
