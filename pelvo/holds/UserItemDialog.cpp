// The patron-and-item prompt.
#include "pelvo/holds/UserItemDialog.h"

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/VorlaEdit.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/holds/HoldRequestForm.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/patrons/ItemChoiceDlg.h"
#include "picklists/CommonFindDlg.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "picklists/UserListDlg.h"
#include "platform/win/Controls.h"
#include "requests/ItemLookupServices.h"
#include "requests/PatronLookupServices.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::RequestResult;

namespace {

std::string Library() {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr ? c->libraryCode : std::string();
}

}  // namespace

UserItemDialog::UserItemDialog(win::Window* parent, std::string& patronId, long& documentNumber, long& itemSequence,
                               long& shortLoanNumber, int mode)
    : ABaseDialog(parent, "UserItemDialog", (RegisterHoldTemplates(), kTemplate)),
      library_(Library()),
      patronOut_(patronId),
      documentOut_(documentNumber),
      sequenceOut_(itemSequence),
      shortLoanOut_(shortLoanNumber),
      mode_(mode == 1 ? 1 : 0) {
    patronOut_.clear();
    documentOut_ = sequenceOut_ = shortLoanOut_ = 0;
    AddStatic(kPatronLabel);
    AddReturnEdit(kPatron, 255);
    AddBitmapButton(kPatronList);
    AddStatic(kBarcodeLabel);
    AddReturnEdit(kBarcode, static_cast<int>(kBarcodeLength));
    AddBitmapButton(kItemSearch);
    for (int id : {int(cmd::Ok), int(cmd::Cancel), int(cmd::Help)})
        AddButton(id);
}

const win::MessageMap& UserItemDialog::ClassMessageMap() {
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                     {win::MapCommand(kPatronList, &UserItemDialog::OnPatronList),
                                      win::MapCommand(kItemSearch, &UserItemDialog::OnItemSearch)}};
    return map;
}

bool UserItemDialog::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    if (auto* edit = dynamic_cast<VorlaEdit*>(Child(kBarcode)))
        edit->SetAutoInput("AutoInputHoldPhotoRequestItemBarcode", library_.c_str(), 2);
    if (auto* edit = dynamic_cast<VorlaEdit*>(Child(kPatron)))
        edit->SetAutoInput("AutoInputHoldPhotoRequestUserId", library_.c_str(), 0);
    if (win::Window* ok = Child(cmd::Ok))
        ok->Enable(false);
    if (mode_ == 0) {
        for (int id : {kBarcode, kBarcodeLabel, kItemSearch})
            if (win::Window* control = Child(id))
                control->Show(false);
        std::string title;
        if (TextTable* table = GetTextTable())
            title = table->GetDialogText(Name(), "TitleNoItem", "");
        SetWindowTextAnsi(title);
    }
    // The patron the desk serves is the one a request is most often for: proposed, and
    // the focus goes on to the item.
    const CirculationContext* c = GetCirculationContext();
    win::Window* patron = Child(kPatron);
    if (patron != nullptr && c != nullptr && c->HasCurrentPatron()) {
        patron->SetText(c->patronId);
        UpdateOk();
        if (win::Window* barcode = Child(kBarcode); mode_ == 1 && barcode != nullptr) {
            barcode->SetFocus();
            return false;
        }
    }
    if (patron != nullptr) {
        patron->SetFocus();
        return false;  // the focus stays where it was put
    }
    return r;
}

bool UserItemDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if ((id == kPatron || id == kBarcode) && code == win::notify::EditChange) {
        UpdateOk();
        return true;
    }
    if (id == kPatron && code == kEnterNotice) {
        OnPatronEnter();
        return true;
    }
    if (id == kBarcode && code == kEnterNotice) {
        OnBarcodeEnter();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

std::string UserItemDialog::Typed(int id) const {
    const win::Window* edit = Child(id);
    return edit != nullptr ? WithoutBlanks(edit->Text()) : std::string();
}

void UserItemDialog::UpdateOk() {
    const bool ready = !Typed(kPatron).empty() && (mode_ == 0 || !Typed(kBarcode).empty());
    if (win::Window* ok = Child(cmd::Ok))
        ok->Enable(ready);
}

void UserItemDialog::OnPatronEnter() {
    if (Typed(kPatron).empty())
        return;
    if (mode_ == 0 || !Typed(kBarcode).empty()) {
        OnOK();
        return;
    }
    if (win::Window* edit = Child(kBarcode))
        edit->SetFocus();
}

void UserItemDialog::OnBarcodeEnter() {
    if (Typed(kBarcode).empty())
        return;
    if (!Typed(kPatron).empty()) {
        OnOK();
        return;
    }
    if (win::Window* edit = Child(kPatron))
        edit->SetFocus();
}

void UserItemDialog::OnPatronList() {
    std::string id, second, name, fourth;
    if (RunUserListDlg(this, library_, 1, 0, 0, 0, &id, &second, &name, &fourth, nullptr, nullptr, nullptr, 0) !=
        picklists::kAccepted)
        return;
    if (win::Window* edit = Child(kPatron)) {
        edit->SetText(id);
        edit->SetFocus();
    }
    listedPatron_ = WithoutBlanks(id);
    UpdateOk();
}

void UserItemDialog::OnItemSearch() {
    // The search writes into the dialog's own places: the caller's outputs change only on OK,
    // so a search cancelled half-way never mixes two items.
    long document = 0, sequence = 0;
    long keys[100] = {};
    int keyCount = 0;
    // The find codes of the library definitions: without them the dialog offers no row.
    const FindCodeSlots find = LibraryFindCodeSlots();
    if (RunCommonFindDlg(this, library_, library_.c_str(), 1, find.count, find.codes.c_str(), find.names.c_str(),
                         &document, keys, &keyCount, nullptr) !=
        picklists::kAccepted)
        return;
    std::string barcode;
    if (RunUtilItemListDlg(this, &document, &sequence, &barcode) != picklists::kAccepted)
        return;
    barcode = barcode.substr(0, kBarcodeLength);
    if (win::Window* edit = Child(kBarcode)) {
        edit->SetText(barcode);
        edit->SetFocus();
    }
    searchedBarcode_ = WithoutBlanks(barcode);
    searchedDocument_ = document;
    searchedSequence_ = sequence;
    UpdateOk();
}

void UserItemDialog::OnOK() {
    const std::string typed = Typed(kPatron);
    if (typed.empty() || (mode_ == 1 && Typed(kBarcode).empty()))
        return;
    RequestResult result;
    std::string patron = typed;
    if (listedPatron_.empty() || typed != listedPatron_) {
        auto& lookup = requests::C0106Request::Instance();
        BeginServerWait();
        lookup.Execute(result, library_, typed, false);
        EndServerWait();
        if (result.status != 0) {
            ShowRequestError(this, result, true);
            return;
        }
        patron = lookup.PatronId();
    }
    long document = 0, sequence = 0, shortLoan = 0;
    if (mode_ == 1) {
        const win::Window* edit = Child(kBarcode);
        std::string barcode = edit != nullptr ? edit->Text().substr(0, kBarcodeLength) : std::string();
        std::string pack;
        ReadSetting("ItemBarcode", "PackSpaces", "N", pack, 8, 1, 0);
        if (!pack.empty() && (pack[0] == 'Y' || pack[0] == 'y'))
            barcode = WithoutBlanks(barcode);
        requests::ProcessStatusAnswer answer;
        BeginServerWait();
        requests::C0184Request::Instance().Execute(result, library_, 0, 0, barcode, answer);
        EndServerWait();
        if (result.status == 0 && answer.removed == "Y") {
            std::string notify;
            ReadProgramSetting("General", "NotifyProcessStatus", "N", notify, 8, 1, 0);
            if (notify == "Y")
                ShowMessage(this, "ProcessStatusRemoved", "s s", {answer.processStatus, answer.text});
        }
        if (!searchedBarcode_.empty() && WithoutBlanks(barcode) == searchedBarcode_) {
            document = searchedDocument_;
            sequence = searchedSequence_;
        } else {
            auto& item = requests::C0105Request::Instance();
            BeginServerWait();
            item.Execute(result, library_, barcode);
            EndServerWait();
            if (result.status != 0) {
                ShowRequestError(this, result, true);
                return;
            }
            document = item.documentNumber;
            sequence = item.itemSequence;
            shortLoan = item.shortLoanNumber;
        }
    }
    patronOut_ = patron;
    documentOut_ = document;
    sequenceOut_ = sequence;
    shortLoanOut_ = shortLoan;
    EndDialog(cmd::Ok);
}

int RunUserItemDialog(win::Window* parent, std::string& patronId, long& documentNumber, long& itemSequence,
                      long& shortLoanNumber, int mode) {
    UserItemDialog dialog(parent, patronId, documentNumber, itemSequence, shortLoanNumber, mode);
    return dialog.DoModal() == cmd::Ok ? picklists::kAccepted : picklists::kCancelled;
}

}  // namespace vorla::pelvo
