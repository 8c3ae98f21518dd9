// The manual transfer dialog.
#include "pelvo/desk/ManualTransferDlg.h"

#include <algorithm>

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "devices/RfidMediaReader.h"
#include "picklists/MessageDialogs.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/ReturnTemplates.h"
#include "pelvo/requests/TransferServices.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::RequestResult;

namespace {
constexpr int kStatusBooking = 20;
constexpr int kPickupListTemplate = 1010;

std::string WithoutSpaces(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}
std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}
}  // namespace

const win::MessageMap& ManualTransferDlg::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapControl(win::notify::EditChange, kTransferPickup, &ManualTransferDlg::OnEditChanged),
            win::MapControl(win::notify::EditChange, kTransferBarcode, &ManualTransferDlg::OnEditChanged),
        }};
    return map;
}

ManualTransferDlg::ManualTransferDlg(win::Window* parent)
    : ABaseDialog(parent, "ManualTransfer", (RegisterReturnTemplates(), kManualTransferTemplate)),
      rfid_(std::make_unique<devices::RfidMediaReader>()) {
    const CirculationContext* context = GetCirculationContext();
    const std::string library = context != nullptr ? context->libraryCode : std::string();
    AddStatic(kTransferPickupLabel);
    AddExpandEdit(kTransferPickup, 5, kPickupListTemplate, library.c_str(), "MANUAL-TRANSFER-LIB", library.c_str());
    AddStatic(kTransferBarcodeLabel);
    AddReturnEdit(kTransferBarcode, 30);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
}

ManualTransferDlg::~ManualTransferDlg() = default;

bool ManualTransferDlg::OnInitDialog() {
    using namespace anchor;
    for (int id : {kTransferPickupLabel, kTransferPickup, kTransferBarcodeLabel, kTransferBarcode})
        AnchorControl(*this, id, Left | Top);
    AnchorControl(*this, cmd::Ok, Right | Top);
    AnchorControl(*this, cmd::Cancel, Right | Bottom);
    AnchorControl(*this, cmd::Help, Right | Bottom);
    AnchorControl(*this, kDivider, Right | Top | Bottom);
    const bool r = ABaseDialog::OnInitDialog();
    UpdateOk();
    return r;
}

std::string ManualTransferDlg::Field(int id) { return ItemText(id); }

void ManualTransferDlg::UpdateOk() {
    const bool ready = !TrimRight(Field(kTransferBarcode)).empty() && !TrimRight(Field(kTransferPickup)).empty();
    if (win::Window* ok = Item(cmd::Ok))
        ok->Enable(ready);
}

void ManualTransferDlg::OnEnterIn(int id) {
    const bool hasBarcode = !WithoutSpaces(Field(kTransferBarcode)).empty();
    const bool hasPickup = !WithoutSpaces(Field(kTransferPickup)).empty();
    if (id == kTransferPickup) {
        if (hasBarcode && hasPickup) {
            Transfer();
        } else if (!hasBarcode) {
            if (win::Window* w = Item(kTransferBarcode))
                w->SetFocus();
        }
    } else if (id == kTransferBarcode) {
        if (hasBarcode && hasPickup) {
            Transfer();
            SetItemText(kTransferBarcode, "");
            UpdateOk();
        } else if (!hasPickup) {
            if (win::Window* w = Item(kTransferPickup))
                w->SetFocus();
        }
    }
}

void ManualTransferDlg::OnOK() {
    // Enter: in an edit it follows the edit's rules; elsewhere it is the OK button.
    win::Window* focus = win::Window::Focus();
    for (int id : {kTransferPickup, kTransferBarcode}) {
        win::Window* w = Item(id);
        if (w != nullptr && focus != nullptr && (focus == w || focus->IsChildOf(*w))) {
            OnEnterIn(id);
            return;
        }
    }
    Transfer();
}

void ManualTransferDlg::Transfer() {
    if (!ButtonUsable(*this, cmd::Ok))
        return;
    const std::string barcode = TrimRight(Field(kTransferBarcode)).substr(0, 30);
    const std::string pickup = TrimRight(Field(kTransferPickup)).substr(0, 5);
    if (barcode.empty())
        return;
    CirculationContext* context = GetCirculationContext();
    if (context == nullptr)
        return;
    if (context->LoadItemByBarcode(this, context->libraryCode, barcode, false) != 0)
        return;
    const std::string library = context->libraryCode;
    const requests::PrintoutParams params = LoadDeskPrintout("ManTransferSlip");
    C0449Request& transfer = C0449Request::Instance();
    RequestResult out;
    BeginServerWait();
    transfer.ManualTr(out, library, context->itemLibrary, context->documentNumber, context->itemSequence, pickup,
                      params, false);
    EndServerWait();
    if (out.status == kStatusBooking) {
        if (ShowMessage(this, "TransferInterferingBooking", "") != 1)
            return;
        BeginServerWait();
        transfer.ManualTr(out, library, context->itemLibrary, context->documentNumber, context->itemSequence,
                          pickup, params, true);
        EndServerWait();
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    TagDeskItem(*rfid_, library, context->documentNumber, context->itemSequence, devices::kRfidCheckOut, this);
    PrintDeskFile(library, transfer.PrintoutFile());
}

int RunManualTransferDlg(win::Window* parent) {
    ManualTransferDlg dlg(parent);
    return dlg.DoModal();
}

}  // namespace vorla::pelvo
