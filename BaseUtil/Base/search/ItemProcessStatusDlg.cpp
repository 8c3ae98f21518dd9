// The item process status dialog.
#include "search/ItemProcessStatusDlg.h"

#include <memory>

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/VorlaEdit.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "requests/ItemHistoryServices.h"
#include "requests/ItemLookupServices.h"
#include "core/RequestResult.h"
#include "search/Search3Templates.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::requests::C0105Request;
using vorla::requests::C0902Record;
using vorla::requests::C0902Request;
using vorla::requests::RequestResult;

namespace {

constexpr int kCodeEditTemplate = 1011;

// The object outlives its window until the next command or the frame's close frees it,
// so that it is never freed inside one of its own handlers.
std::unique_ptr<ItemProcessStatusDlg>& Held() {
    static std::unique_ptr<ItemProcessStatusDlg> held;
    return held;
}
ItemProcessStatusDlg*& Open() {
    static ItemProcessStatusDlg* open = nullptr;
    return open;
}

std::string TrimmedRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

std::string Trimmed(std::string text) {
    text = TrimmedRight(std::move(text));
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

const win::MessageMap& ItemProcessStatusDlg::ClassMessageMap() {
    static const win::MessageMap map{
        &AScreenDialog::ClassMessageMap(),
        {
            win::MapControl(win::notify::EditChange, kBarcode, &ItemProcessStatusDlg::OnFieldChange),
            win::MapControl(win::notify::EditChange, kStatus, &ItemProcessStatusDlg::OnFieldChange),
            win::MapControl(win::notify::EditChange, kDepository, &ItemProcessStatusDlg::OnFieldChange),
            win::MapControl(win::notify::ValueTaken, kBarcode, &ItemProcessStatusDlg::OnBarcodeTaken),
        }};
    return map;
}

ItemProcessStatusDlg::ItemProcessStatusDlg(win::Window* parent, const std::string& library)
    : AScreenDialog(parent, "ItemProcessStatus", 0, (RegisterSearch3Templates(), kTemplate)),
      library_(library.substr(0, 5)) {
    for (int id : {kStatusLabel, kDepositoryLabel, kBarcodeLabel}) AddStatic(id);
    AddExpandEdit(kStatus, 2, kCodeEditTemplate, library_.c_str(), "ITEM-PROCESS-STATUS", library_.c_str());
    AddExpandEdit(kDepository, 5, kCodeEditTemplate, library_.c_str(), "ITEM-DEPOSITORY-ID", library_.c_str());
    AddCheckBox(kCheckRequest);
    AddReturnEdit(kBarcode, 30);
    for (int id : {int(cmd::Ok), int(cmd::Cancel), int(cmd::Help)}) AddButton(id);
}

ItemProcessStatusDlg::~ItemProcessStatusDlg() {
    if (Open() == this) {
        Open() = nullptr;
    }
}

bool ItemProcessStatusDlg::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    if (auto* barcode = dynamic_cast<VorlaEdit*>(Item(kBarcode))) {
        barcode->SetAutoInput("AutoInputItemBarcode", library_.c_str(), 2);
    }
    if (auto* check = dynamic_cast<win::Button*>(Item(kCheckRequest))) {
        check->SetCheck(1);
    }
    OnFieldChange();
    return r;
}

std::string ItemProcessStatusDlg::FieldText(int id, std::size_t limit) const {
    std::string text;
    if (auto* edit = dynamic_cast<VorlaEdit*>(Item(id))) {
        text = edit->GetTextAnsi();
    } else {
        text = ItemText(id);
    }
    return CutUtf8(std::move(text), limit);
}

void ItemProcessStatusDlg::OnFieldChange() {
    if (win::Window* ok = Item(cmd::Ok)) {
        ok->Enable(!TrimmedRight(FieldText(kBarcode, 30)).empty());
    }
}

void ItemProcessStatusDlg::OnOK() {
    std::string status = Trimmed(FieldText(kStatus, 2));
    std::string depository = Trimmed(FieldText(kDepository, 5));
    const std::string barcode = TrimmedRight(FieldText(kBarcode, 30));
    if (barcode.empty()) {
        return;
    }
    if (status.empty()) {
        status = "ZZ";
    }
    if (depository.empty()) {
        depository = "ZZ";
    }
    RequestResult out;
    ClearStatusText();
    vorla::BeginServerWait();
    C0105Request& lookup = C0105Request::Instance();
    lookup.Execute(out, library_, barcode);
    vorla::EndServerWait();
    if (out.status == 0) {
        auto change = vorla::requests::MakeRecord<C0902Record>();
        change->change.processStatus = status;
        change->change.depository = depository;
        change->change.arrivalDate = kNoDate;
        auto* check = dynamic_cast<win::Button*>(Item(kCheckRequest));
        change->checkRequest = check != nullptr && check->GetCheck() == 1 ? "Y" : "N";
        ClearStatusText();
        vorla::BeginServerWait();
        C0902Request::Instance().Change(out, library_, lookup.documentNumber, {lookup.itemSequence}, change.get());
        vorla::ShowServerMessage(this, out);  // ends the wait
    }
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    SetItemText(kBarcode, "");
    if (win::Window* edit = Item(kBarcode)) {
        edit->SetFocus();
    }
}

void ItemProcessStatusDlg::OnCancel() {
    AScreenDialog::OnCancel();
    // The window goes now; the object is freed by the next command or the frame's close.
    Destroy();
}

void ItemProcessStatusDlg::OnFinalRelease() {
    if (Open() == this) {
        Open() = nullptr;
    }
    AScreenDialog::OnFinalRelease();
}

int ShowItemProcessStatusDlg(win::Window* parent, const std::string& library) {
    if (ItemProcessStatusDlg* open = Open(); open != nullptr && open->IsWindow()) {
        if (win::IsMinimized(*open)) {
            win::Minimize(*open, false);
        }
        open->Show(true);
        open->BringToTop();
        open->SetFocus();
        return 0;
    }
    Open() = nullptr;
    Held().reset();
    auto dialog = std::make_unique<ItemProcessStatusDlg>(parent, library);
    if (!dialog->CreateModeless() || dialog->IsEnded()) {
        return -1;
    }
    Open() = dialog.get();
    Held() = std::move(dialog);
    return 1;
}

ItemProcessStatusDlg* OpenItemProcessStatusDlg() { return Open(); }

void CloseItemProcessStatusDlg() {
    Open() = nullptr;
    Held().reset();
}
