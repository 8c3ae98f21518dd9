// The item label print dialog.
#include "search/ItemLabelDlg.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "forms/VorlaEdit.h"
#include "forms/fields/FieldUtils.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/Controls.h"
#include "print/PrintManager.h"
#include "requests/ItemLabelServices.h"
#include "core/RequestResult.h"
#include "search/Search3Templates.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::requests::C0136Request;
using vorla::requests::PrintoutParams;
using vorla::requests::RequestResult;

namespace {

ItemLabelPrinting& Printing() {
    static ItemLabelPrinting printing;
    return printing;
}

PrintoutParams LoadParams(std::string_view formName) {
    if (Printing().loadParams) {
        return Printing().loadParams(formName);
    }
    PrintManager* manager = GetPrintManager();
    if (manager == nullptr) {
        return {};
    }
    manager->LoadPrintoutParams(formName);
    return manager->RequestParams();
}

bool PrintFile(const std::string& library, const std::string& file) {
    if (Printing().printFile) {
        return Printing().printFile(library, file);
    }
    PrintManager* manager = GetPrintManager();
    return manager != nullptr && manager->PrintServerFile(library, file, 1) != 0;
}

bool PackSpaces() {
    std::string value;
    ReadSetting("ItemBarcode", "PackSpaces", "N", value, 8, 1, 0);
    return !value.empty() && (value[0] == 'Y' || value[0] == 'y');
}

bool Blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

void SetItemLabelPrinting(ItemLabelPrinting printing) { Printing() = std::move(printing); }

const win::MessageMap& ItemLabelDlg::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapControl(win::notify::ValueTaken, kBarcode, &ItemLabelDlg::AddBarcode),
            win::MapControl(win::notify::EditChange, kBarcode, &ItemLabelDlg::OnBarcodeChange),
            win::MapControl(win::notify::ListSelChange, kList, &ItemLabelDlg::UpdateButtons),
        }};
    return map;
}

ItemLabelDlg::ItemLabelDlg(win::Window* parent, const std::string& library)
    : ABaseDialog(parent, kFormName, (RegisterSearch3Templates(), kTemplate)), library_(library.substr(0, 5)) {
    AddListBox(kList);
    AddStatic(kTitle);
    AddReturnEdit(kBarcode, 30);
    for (int id : {int(cmd::Ok), kClear, kDelete, kAdd, int(cmd::Cancel), int(cmd::Help)}) AddButton(id);
}

AListBox& ItemLabelDlg::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

bool ItemLabelDlg::OnInitDialog() {
    using namespace anchor;
    Resizer().AddControl(Item(kList), Left | Right | Top | Bottom, kList);
    Resizer().AddControl(Item(kTitle), Left | Bottom, kTitle);
    Resizer().AddControl(Item(kBarcode), Left | Bottom, kBarcode);
    for (int id : {int(cmd::Ok), kClear, kDelete, kAdd}) Resizer().AddControl(Item(id), Right | Top, id);
    for (int id : {int(cmd::Cancel), int(cmd::Help)}) Resizer().AddControl(Item(id), Right | Bottom, id);
    Resizer().AddControl(Item(kRule), Right | Top | Bottom, kRule);
    const bool r = ABaseDialog::OnInitDialog();
    if (auto* barcode = dynamic_cast<VorlaEdit*>(Item(kBarcode))) {
        barcode->SetAutoInput("AutoInputPrintLabelItemBarcode", library_.c_str(), 2);
    }
    TaggedStringList header;
    List().SetHeaderFormat(BuildColumnHeader(header, kColumnSet, CurrentLanguageDirection()));
    List().FreeLines();
    C0136Request::Instance().ClearBarcodes();
    UpdateButtons();
    return r;
}

bool ItemLabelDlg::Usable(int id) const {
    const win::Window* w = Item(id);
    return w != nullptr && w->IsEnabled() && w->IsVisible();
}

bool ItemLabelDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
        case kClear:
            if (Usable(kClear)) OnClear();
            return true;
        case kDelete:
            if (Usable(kDelete)) OnDelete();
            return true;
        case kAdd:
            if (Usable(kAdd)) AddBarcode();
            return true;
        default: break;
        }
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void ItemLabelDlg::UpdateButtons() {
    AListBox& list = List();
    const bool lines = list.LineCount() > 0;
    if (win::Window* w = Item(kDelete)) w->Enable(list.GetCurSel() >= 0);
    if (win::Window* w = Item(kClear)) w->Enable(lines);
    if (win::Window* w = Item(cmd::Ok)) w->Enable(lines);
    if (win::Window* w = Item(kAdd)) w->Enable(!Blank(ItemText(kBarcode)));
}

void ItemLabelDlg::ClearList() {
    List().FreeLines();
    C0136Request::Instance().ClearBarcodes();
}

void ItemLabelDlg::AddBarcode() {
    std::string barcode = CutUtf8(ItemText(kBarcode), 30);
    if (PackSpaces()) {
        CollapseBlanks(barcode);
    }
    if (barcode.empty() || Blank(barcode)) {
        return;
    }
    AListBox& list = List();
    if (list.LineCount() >= C0136Request::kBarcodeCapacity) {
        if (!PrintLabels()) {
            return;
        }
        ClearList();
    }
    TaggedStringList line;
    line.Add('L', barcode);
    line.Add('L', barcode);
    std::vector<char> data(barcode.begin(), barcode.end());
    data.push_back('\0');
    const int index =
        list.AddLine(BuildColumnLine(line, kColumnSet, CurrentLanguageDirection()), data.data(), static_cast<int>(data.size()));
    list.SetCurSel(index >= 0 ? index : list.LineCount() - 1);
    C0136Request::Instance().AddBarcode(barcode);
    UpdateButtons();
    SetItemText(kBarcode, "");
    if (win::Window* edit = Item(kBarcode)) edit->SetFocus();
}

void ItemLabelDlg::OnDelete() {
    AListBox& list = List();
    const int selected = list.GetCurSel();
    if (selected < 0) {
        return;
    }
    list.DeleteLine(selected);
    C0136Request& request = C0136Request::Instance();
    request.ClearBarcodes();
    for (int i = 0; i < list.LineCount(); ++i) {
        std::vector<char> data;
        int length = 0;
        list.GetLineData(data, length, i);
        request.AddBarcode(std::string(data.data(), strnlen(data.data(), static_cast<std::size_t>(length))));
    }
    if (list.LineCount() > 0) {
        list.SetCurSel(std::min(selected, list.LineCount() - 1));
    }
    UpdateButtons();
    if (win::Window* edit = Item(kBarcode)) edit->SetFocus();
}

void ItemLabelDlg::OnClear() {
    ClearList();
    UpdateButtons();
}

bool ItemLabelDlg::PrintLabels() {
    const PrintoutParams params = LoadParams(kFormName);
    RequestResult out;
    C0136Request& request = C0136Request::Instance();
    vorla::BeginServerWait();
    request.Execute(out, library_, params);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return false;
    }
    if (request.BadFileName()) {
        // Only a plain file name on the server is fetched; anything else prints nothing.
        vorla::ShowMessage(this, "PrintoutNoServerFile", "");
        return false;
    }
    if (request.PrintFileName().empty()) {
        // The server had nothing to print.
        return true;
    }
    return PrintFile(library_, request.PrintFileName());
}

void ItemLabelDlg::OnOK() {
    if (!Usable(cmd::Ok)) {
        return;
    }
    if (PrintLabels()) {
        OnClear();
    }
}

int RunItemLabelDlg(win::Window* parent, const std::string& library, int) {
    ItemLabelDlg dialog(parent, library);
    return dialog.DoModal();
}
