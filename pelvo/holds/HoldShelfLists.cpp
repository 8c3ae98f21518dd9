// The hold shelf lists and their barcode loop.
#include "pelvo/holds/HoldShelfLists.h"

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "devices/RfidMediaReader.h"
#include "forms/PromptDialogs.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/HoldRequestActions.h"
#include "pelvo/requests/TransferServices.h"
#include "pelvo/requests/UtilityServices.h"
#include "picklists/PickListRunner.h"
#include "picklists/PrivilegesFunctions.h"
#include "requests/ItemLookupServices.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::RequestResult;

namespace {
// Works through hold shelf items one barcode at a time and prints a letter or a waiting slip for
// their requests. PrintHoldByBarcode asks for a barcode, reports a removed process status, turns
// the barcode into a document number and item sequence, and opens one of the two lists on that
// pair. Each list gives HoldListDlg its own shape and its own Print. The request objects are
// shared instances, so their answers are read soon after the call that filled them. The library
// code comes from the circulation context and is empty when there is none.
std::string Library() {
    const CirculationContext* context = GetCirculationContext();
    return context != nullptr ? context->libraryCode : std::string();
}
}  // namespace

const HoldListShape HoldFilledList::kShape{"HoldFilledList", C0436Request::kReturn, "HoldFilledList", "HoldFilledList",
                                           "UtilHoldListEmpty", false, true, true, true};

HoldFilledList::HoldFilledList(win::Window* parent, long documentNumber, long itemSequence, int& status)
    : HoldListDlg(parent, kShape, Library(), documentNumber, itemSequence, status) {
    // The status comes back from the base constructor. A list that failed to load gets no reader,
    // and Print tests rfid_ before tagging.
    if (status == 0)
        rfid_ = std::make_unique<devices::RfidMediaReader>();
}

// Defined here because the header only forward-declares RfidMediaReader, and unique_ptr needs the
// complete type to delete it.
HoldFilledList::~HoldFilledList() = default;

void HoldFilledList::Print(const ReturnHoldRecord& key) {
    // Without a printed letter the action ends here: the item is not tagged as checked out and
    // AfterLetter does not run.
    if (!PrintHoldRequestLetter(this, HoldKeyOf(key), "HoldLetter", C0436Request::Instance().ItemText()))
        return;
    if (rfid_)
        TagDeskItem(*rfid_, Library(), DocumentNumber(), ItemSequence(), devices::kRfidCheckOut, this);
    AfterLetter();
}

const HoldListShape HoldNotFilledList::kShape{"HoldNotFilledList", C0436Request::kUtil, nullptr, "ReturnHold",
                                              "UtilHoldListEmpty", false, true, true, true};

HoldNotFilledList::HoldNotFilledList(win::Window* parent, long documentNumber, long itemSequence, int& status)
    : HoldListDlg(parent, kShape, Library(), documentNumber, itemSequence, status) {}

void HoldNotFilledList::Print(const ReturnHoldRecord& key) {
    const std::string library = Library();
    const requests::PrintoutParams params = LoadDeskPrintout("HoldWait");
    C0430Request& slip = C0430Request::Instance();
    RequestResult out;
    BeginServerWait();
    slip.Execute(out, library, key.number5, key.number14, key.number20, params);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    PrintDeskFile(library, slip.PrintoutFile());
    // The slip is out; a list that cannot be read again is closed.
    if (!Reload()) {
        EndDialog(cmd::Ok);
        return;
    }
    Fill();
}

int PromptItemBarcode(win::Window* parent, std::string_view section, const char* autoInputKey,
                      std::string& barcode) {
    const std::string library = Library();
    std::string pack;
    ReadSetting("ItemBarcode", "PackSpaces", "N", pack, 8, 1, 0);
    // The dialog itself, not its runner: a prompt that cannot be shown must end the loop.
    ReturnPromptDlg prompt(parent, section, barcode, 30, autoInputKey, library.c_str(), 2);
    const int answer = prompt.DoModal();
    if (answer == cmd::Ok && !pack.empty() && (pack[0] == 'Y' || pack[0] == 'y'))
        barcode = CollapseBlanks(barcode);
    // Every negative answer becomes -1, so callers need a single test for a prompt that could not
    // be shown.
    return answer < 0 ? -1 : answer;
}

int PrintHoldByBarcode(win::Window* parent, int kind) {
    const std::string library = Library();
    for (;;) {
        // Declared inside the loop so that each prompt starts empty and does not offer the
        // previous item's barcode.
        std::string barcode;
        const int answer = PromptItemBarcode(parent, kind == 1 ? "PrintHoldFilled" : "PrintHoldNotFilled",
                                             "AutoInputPrintHoldItemBarcode", barcode);
        if (answer < 0)
            return -1;
        if (answer != picklists::kAccepted)
            return answer;
        RequestResult out;
        requests::ProcessStatusAnswer status;
        BeginServerWait();
        requests::C0184Request::Instance().Execute(out, library, 0, 0, barcode, status);
        EndServerWait();
        // This check only gives notice. If the call fails nothing is shown, and the item lookup
        // below still runs and reuses out.
        if (out.status == 0 && status.removed == "Y") {
            std::string notify;
            ReadProgramSetting("General", "NotifyProcessStatus", "N", notify, 8, 1, 0);
            if (!notify.empty() && notify[0] == 'Y')
                ShowMessage(parent, "ProcessStatusRemoved", "s s", {status.processStatus, status.text});
        }
        requests::C0105Request& item = requests::C0105Request::Instance();
        BeginServerWait();
        item.Execute(out, library, barcode);
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(parent, out, true);
            // A failed lookup leads back to the prompt; only the prompt's own answer ends the
            // loop.
            continue;
        }
        // The list's constructor reports through listStatus. A nonzero value skips DoModal, and
        // the loop goes on to the next barcode.
        int listStatus = 0;
        if (kind == 1) {
            HoldFilledList dlg(parent, item.documentNumber, item.itemSequence, listStatus);
            if (listStatus == 0)
                dlg.DoModal();
        } else {
            HoldNotFilledList dlg(parent, item.documentNumber, item.itemSequence, listStatus);
            if (listStatus == 0)
                dlg.DoModal();
        }
    }
}

}  // namespace vorla::pelvo
