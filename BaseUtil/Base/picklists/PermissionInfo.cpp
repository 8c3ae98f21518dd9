#include "picklists/PermissionInfo.h"

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/ATreeCtrl.h"
#include "forms/ControlResizer.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "picklists/PickListText.h"
#include "picklists/PrivilegesFunctions.h"
#include "platform/win/Controls.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::requests::C0604Request;
using vorla::requests::RequestResult;
using win::TreeItem;

const win::MessageMap& PermissionInfo::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {win::MapNotify(win::notify::TreeSelChanged, kPermissionInfoTree, &PermissionInfo::OnSelChanged)}};
    return map;
}

PermissionInfo::PermissionInfo(win::Window* parent, std::string_view library, std::string_view user,
                               std::string* result, int& status)
    : ABaseDialog(parent, "PermissionInfo", (RegisterPermissionTreeResources(), kPermissionInfoTemplate)),
      library_(library),
      user_(user),
      result_(result) {
    RequestResult out;
    vorla::BeginServerWait();
    C0604Request::Instance().ExecuteAll(out, library_, user_);
    vorla::EndServerWait();
    status = out.status;
    if (out.status != 0) {
        vorla::ShowRequestError(parent, out, true);
        return;
    }
    entries_ = C0604Request::Instance().Entries();
    AddEdit(kPermissionInfoCode, 5);
    AddStatic(kPermissionInfoCodeLabel);
    AddTreeCtrl(kPermissionInfoTree);
    for (int id : {static_cast<int>(cmd::Ok), static_cast<int>(cmd::Cancel), static_cast<int>(cmd::Help)}) {
        AddButton(id);
    }
    AddStatic(kDivider);
}

bool PermissionInfo::OnInitDialog() {
    using namespace anchor;
    AnchorControl(*this, kPermissionInfoCode, Left | Right | Top);
    AnchorControl(*this, kPermissionInfoCodeLabel, Left | Top);
    AnchorControl(*this, kPermissionInfoTree, Left | Right | Top | Bottom);
    AnchorControl(*this, cmd::Ok, Right | Top);
    AnchorControl(*this, cmd::Cancel, Right | Bottom);
    AnchorControl(*this, cmd::Help, Right | Bottom);
    AnchorControl(*this, kDivider, Right | Top | Bottom);
    const bool r = ABaseDialog::OnInitDialog();
    SetItemText(kPermissionInfoCode, "");
    BuildTree();
    return r;
}

void PermissionInfo::BuildTree() {
    auto* tree = dynamic_cast<ATreeCtrl*>(GetControl(kPermissionInfoTree, BDLG_TREE));
    if (tree == nullptr)
        return;
    long previousLevel = 1;
    TreeItem parent = win::TreeView::kRoot;
    TreeItem last = 0;
    for (const auto& e : entries_) {
        if (e.level > previousLevel && last != 0)
            parent = last;
        else if (e.level < previousLevel)
            parent = parent != win::TreeView::kRoot ? tree->GetParentItem(parent) : win::TreeView::kRoot;
        previousLevel = e.level;
        last = tree->InsertItem(picklists::TrimRight(e.name), parent);
        std::string code(e.code.substr(0, 5));
        code.resize(5, ' ');
        tree->AttachItemData(last, e.name, code.data(), static_cast<int>(code.size()));
    }
    if (TreeItem first = tree->GetRootItem(); first != 0)
        tree->SelectItem(first);
}

void PermissionInfo::OnSelChanged(win::NotifyHeader&, win::LResult& result) {
    result = 0;
    auto* tree = dynamic_cast<ATreeCtrl*>(GetControl(kPermissionInfoTree, BDLG_TREE));
    std::string code;
    if (tree == nullptr || tree->GetItemStoredData(tree->GetSelectedItem(), code) == 0)
        return;
    SetItemText(kPermissionInfoCode, picklists::TrimRight(code));
}

void PermissionInfo::OnOK() {
    if (!ButtonUsable(*this, cmd::Ok))
        return;
    const std::string typed = picklists::TrimRight(ItemText(kPermissionInfoCode).substr(0, 5));
    auto* tree = dynamic_cast<ATreeCtrl*>(GetControl(kPermissionInfoTree, BDLG_TREE));
    if (typed.empty() || tree == nullptr || tree->HasDataText(typed) == 0) {
        vorla::ShowMessage(this, "LibraryCodeError", "s", {typed});
        return;
    }
    picklists::Give(result_, typed);
    EndDialog(picklists::kAccepted);
}

int RunPermissionInfo(win::Window* parent, std::string_view library, std::string_view user,
                      std::string* userLibrary) {
    int status = 0;
    PermissionInfo dlg(parent, library, user, userLibrary, status);
    if (status != 0)
        return picklists::kCancelled;
    return dlg.DoModal() == picklists::kAccepted ? picklists::kAccepted : picklists::kCancelled;
}
