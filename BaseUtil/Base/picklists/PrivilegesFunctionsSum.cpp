#include "picklists/PrivilegesFunctionsSum.h"

#include <array>

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/ATreeCtrl.h"
#include "forms/ControlResizer.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "picklists/PrivilegesFunctions.h"
#include "platform/win/Controls.h"
#include "requests/StaffPermissionServices.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::requests::C0601Request;
using vorla::requests::RequestResult;
using win::TreeItem;

PrivilegesFunctionsSum::PrivilegesFunctionsSum(win::Window* parent, std::string_view library,
                                               std::string_view user, int& status)
    : ABaseDialog(parent, "PrivilegesFunctionsSum",
                  (RegisterPermissionTreeResources(), kPrivilegesFunctionsSumTemplate)),
      library_(library),
      user_(user) {
    status = 0;
    AddTreeCtrl(kPermissionSummaryTree);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    AddStatic(kDivider);
}

bool PrivilegesFunctionsSum::OnInitDialog() {
    using namespace anchor;
    AnchorControl(*this, kPermissionSummaryTree, Left | Right | Top | Bottom);
    AnchorControl(*this, cmd::Cancel, Right | Bottom);
    AnchorControl(*this, cmd::Help, Right | Bottom);
    AnchorControl(*this, kDivider, Right | Top | Bottom);
    const bool r = ABaseDialog::OnInitDialog();
    auto* tree = dynamic_cast<ATreeCtrl*>(GetControl(kPermissionSummaryTree, BDLG_TREE));
    if (tree == nullptr || !tree->SetImageList({130, 131, 132}))
        return r;
    if (vorla::TextTable* texts = vorla::GetTextTable()) {
        std::string format = texts->GetDialogText(Name(), "Title", "s");
        if (format.empty())
            format = "%s";
        SetWindowTextAnsi(CollapseBlanks(vorla::FormatWithArgs(format, {user_}, 300)));
    }
    RequestResult out;
    vorla::BeginServerWait();
    C0601Request::Instance().Execute(out, library_, user_, "", "", "", "", "TREE-SUM", "");
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        EndDialog(cmd::Cancel);
        return r;
    }
    const auto entries = PermissionEntriesOf(C0601Request::Instance());
    if (!entries || !PermissionDepthsValid(*entries, 0, false)) {
        vorla::ShowMessage(this, "PermissionTreeDamaged", "");
        EndDialog(cmd::Cancel);
        return r;
    }
    std::array<TreeItem, 10> last{};
    for (const PermissionEntry& e : *entries) {
        const TreeItem parent =
            e.depth == 0 ? win::TreeView::kRoot : last[static_cast<std::size_t>(e.depth - 1)];
        const TreeItem item = tree->InsertItem(e.label.substr(0, 100), parent);
        tree->SetItemImage(item, e.image);
        tree->SetItemHasChildren(item, e.hasChildren);
        const std::string block = PermissionNodeBlock(e.treeId, e.nodeText);
        tree->AttachItemData(item, "", block.data(), static_cast<int>(block.size()));
        if (parent != win::TreeView::kRoot)
            tree->Expand(parent, true);
        last[static_cast<std::size_t>(e.depth)] = item;
    }
    if (TreeItem first = tree->GetRootItem(); first != 0)
        tree->SelectItem(first);
    return r;
}

int RunPrivilegesFunctionsSum(win::Window* parent, std::string_view library, std::string_view user) {
    int status = 0;
    PrivilegesFunctionsSum dlg(parent, library, user, status);
    if (status != 0)
        return picklists::kCancelled;
    dlg.DoModal();
    return picklists::kCancelled;
}
