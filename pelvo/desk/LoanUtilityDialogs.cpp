// The due-date change and the renewal by barcode.
#include "pelvo/desk/LoanUtilityDialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/Blanks.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AListBox.h"
#include "forms/PromptDialogs.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/LoanRenewDialogs.h"
#include "pelvo/requests/LoanDeskServices.h"
#include "pelvo/requests/UtilityServices.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "requests/ItemLookupServices.h"

namespace vorla::pelvo {

namespace win = vorla::win;
using requests::RequestResult;

namespace {
constexpr int kCodeEditTemplate = 1011;
constexpr int kStatusUnknownItem = 21;

std::string Library() {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr ? c->libraryCode : std::string();
}

bool StartsWithY(const std::string& value) { return !value.empty() && (value[0] == 'Y' || value[0] == 'y'); }

long DateOf(win::Window& dlg, int id) {
    auto* date = dynamic_cast<ADateEdit*>(dlg.Child(id));
    return date != nullptr ? date->GetDateNumber() : 0;
}
long HourOf(win::Window& dlg, int id) {
    win::Window* w = dlg.Child(id);
    return w != nullptr ? std::strtol(w->Text().c_str(), nullptr, 10) : 0;
}
void ShowDate(win::Window& dlg, int id, long value) {
    if (auto* date = dynamic_cast<ADateEdit*>(dlg.Child(id)))
        date->SetDateField(value);
}
void ShowHour(win::Window& dlg, int id, long value) {
    if (win::Window* w = dlg.Child(id)) {
        char text[8];
        std::snprintf(text, sizeof text, "%04ld", value >= 0 && value <= 9999 ? value : 0L);
        w->SetText(text);
    }
}
void ShowText(win::Window& dlg, int id, const std::string& text) {
    if (win::Window* w = dlg.Child(id))
        w->SetText(text);
}
}  // namespace

// --- ChangeDueDatesDlg ------------------------------------------------------------------------

ChangeDueDatesDlg::ChangeDueDatesDlg(win::Window* parent, int& result)
    : AScreenDialog(parent, "ChangeDueDates", 0, (RegisterUserLoanTemplates(), kTemplate)) {
    result = 0;
    C0428Request::Instance().ResetRecord();
    std::string value;
    ReadProgramSetting("ChangeDueDates", "DoCheck", "Y", value, 8, 1, 0);
    checkFirst_ = StartsWithY(value);
    const std::string library = Library();
    AddExpandEdit(kSubLibrary, 5, kCodeEditTemplate, library.c_str(), "SUB-LIBRARY", library.c_str());
    SetControlPosition(kSubLibrary, 4);
    AddExpandEdit(kItemStatus, 2, kCodeEditTemplate, library.c_str(), "ITEM-STATUS", "");
    SetControlPosition(kItemStatus, 5);
    AddDateEdit(kFromDate);
    SetControlPosition(kFromDate, 1);
    AddDateEdit(kToDate);
    SetControlPosition(kToDate, 2);
    AddDateEdit(kNewDate);
    SetControlPosition(kNewDate, 3);
    for (int id : {kFromHour, kToHour, kNewHour}) AddEdit(id, 4);
    AddButton(kOk);
    AddButton(win::cmd::Cancel);
    AddButton(9);
    for (int id : {6410, 6398, 6387, 6162, 6367}) AddStatic(id);
    AddStatic(kStatus);
    SetStatusControl(kStatus, 0);
}

const win::MessageMap& ChangeDueDatesDlg::ClassMessageMap() {
    static const win::MessageMap map{
        &AScreenDialog::ClassMessageMap(),
        {win::MapCommand(kOk, &ChangeDueDatesDlg::OnOK),
         win::MapControl(win::notify::EditChange, kSubLibrary, &ChangeDueDatesDlg::OnSubLibraryChanged)}};
    return map;
}

bool ChangeDueDatesDlg::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    const C0428Record& record = C0428Request::Instance().GetRecord();
    ShowDate(*this, kFromDate, record.fromDate);
    ShowHour(*this, kFromHour, record.fromHour);
    ShowDate(*this, kToDate, record.toDate);
    ShowHour(*this, kToHour, record.toHour);
    ShowDate(*this, kNewDate, record.newDueDate);
    ShowHour(*this, kNewHour, record.newDueHour);
    ShowText(*this, kSubLibrary, "");
    ShowText(*this, kItemStatus, record.itemStatus);
    if (win::Window* w = Child(kSubLibrary)) {
        w->SetFocus();
        return false;  // the focus stays where it was put
    }
    return r;
}

void ChangeDueDatesDlg::OnSubLibraryChanged() {
    win::Window* w = Child(kSubLibrary);
    if (w == nullptr)
        return;
    const std::string filter = WithoutBlanks(w->Text());
    const std::string library = Library();
    if (auto* status = dynamic_cast<AExpandEdit*>(Child(kItemStatus)))
        status->SetExpandParams(filter.c_str(), library.c_str());
}

void ChangeDueDatesDlg::FillRecord() {
    C0428Request& change = C0428Request::Instance();
    change.ResetRecord();
    C0428Record& r = change.GetRecord();
    r.fromDate = DateOf(*this, kFromDate);
    r.fromHour = HourOf(*this, kFromHour);
    r.toDate = DateOf(*this, kToDate);
    r.toHour = HourOf(*this, kToHour);
    r.newDueDate = DateOf(*this, kNewDate);
    r.newDueHour = HourOf(*this, kNewHour);
    r.subLibrary = WithoutBlanks(Child(kSubLibrary) != nullptr ? Child(kSubLibrary)->Text() : "").substr(0, 5);
    r.itemStatus = WithoutBlanks(Child(kItemStatus) != nullptr ? Child(kItemStatus)->Text() : "").substr(0, 2);
    if (r.itemStatus.empty())
        r.itemStatus = "00";
}

void ChangeDueDatesDlg::OnOK() {
    C0428Request& change = C0428Request::Instance();
    FillRecord();
    const std::string library = Library();
    RequestResult result;
    if (checkFirst_) {
        ClearStatusText();
        BeginServerWait();
        change.Check(result, library);
        EndServerWait();
        if (result.status == requests::kStatusFieldError) {
            GoPosition(result);
            return;
        }
        if (result.status != 0) {
            ShowRequestError(this, result, true);
            return;
        }
        const long found = change.FirstTotal();
        if (ShowMessage(this, "CheckChangeDueDates", "d", {static_cast<int>(found)}) == 2 || found == 0)
            return;
    }
    // The check's reply may leave other values in the record: the change goes out with
    // what the dialog shows.
    FillRecord();
    ClearStatusText();
    BeginServerWait();
    change.Change(result, library);
    EndServerWait();
    if (result.status == requests::kStatusFieldError) {
        GoPosition(result);
        return;
    }
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    if (checkFirst_)
        ShowMessage(this, "ChangeDueDates1", "d", {static_cast<int>(change.FirstTotal())});
    else
        ShowMessage(this, "ChangeDueDates2", "d d",
                    {static_cast<int>(change.FirstTotal()), static_cast<int>(change.SecondTotal())});
}

void RunChangeDueDates(win::Window* parent) {
    int result = 0;
    ChangeDueDatesDlg dlg(parent, result);
    if (result == 0)
        dlg.DoModal();
}

// --- UtilLoanRenewDlg -------------------------------------------------------------------------

UtilLoanRenewDlg::UtilLoanRenewDlg(win::Window* parent, int& result)
    : AScreenDialog(parent, "UtilLoanRenew", 2, (RegisterUserLoanTemplates(), kTemplate)) {
    const std::string library = Library();
    if (RunReturnPromptDialog(parent, "ItemBarcode", barcode_, 30, "AutoInputRenewItemBarcode", library.c_str(), 2) !=
        picklists::kAccepted) {
        result = 1;
        return;
    }
    std::string pack;
    ReadSetting("ItemBarcode", "PackSpaces", "N", pack, 8, 1, 0);
    if (StartsWithY(pack))
        barcode_ = WithoutBlanks(barcode_);
    RequestResult reply;
    requests::ProcessStatusAnswer answer;
    BeginServerWait();
    requests::C0184Request::Instance().Execute(reply, library, 0, 0, barcode_, answer);
    EndServerWait();
    if (reply.status == 0 && answer.removed == "Y") {
        std::string notify;
        ReadProgramSetting("General", "NotifyProcessStatus", "N", notify, 8, 1, 0);
        if (notify == "Y")
            ShowMessage(parent, "ProcessStatusRemoved", "s s", {answer.processStatus, answer.text});
    }
    requests::C0105Request& item = requests::C0105Request::Instance();
    BeginServerWait();
    item.Execute(reply, library, barcode_);
    EndServerWait();
    if (reply.status != 0) {
        ShowRequestError(parent, reply, true);
        result = reply.status == kStatusUnknownItem ? 2 : 1;
        return;
    }
    C0440Request& renew = C0440Request::Instance();
    BeginServerWait();
    renew.Get(reply, library, item.documentNumber, item.itemSequence, extensionAnswer_);
    EndServerWait();
    if (renew.ExtensionNeeded()) {
        extensionAnswer_ = ShowMessage(parent, "RenewExtendNeeded", "") == 1 ? "01" : "02";
        BeginServerWait();
        renew.Get(reply, library, item.documentNumber, item.itemSequence, extensionAnswer_);
        EndServerWait();
    }
    if (reply.status == requests::kStatusFieldError) {
        if (RunMessageListDlg(parent, "LoanRenewCheck", renew.Checks().All(), 1, renew.Confirmable() ? 1 : 0, 0, 1,
                              1) != picklists::kAccepted) {
            result = 2;
            return;
        }
        reply.status = 0;
    }
    if (reply.status == 0) {
        BeginServerWait();
        C0438Request::Instance().Load(reply, library, renew.GetRecord().patronId, 'C', nullptr);
        EndServerWait();
    }
    if (reply.status != 0) {
        ShowRequestError(parent, reply, true);
        result = 2;
        return;
    }
    AddEdit(kItemKey, 20);
    AddEdit(kBarcode, 30);
    AddEdit(kItemStatus, 2);
    AddEdit(kSubLibrary, 5);
    for (int id : {kLoanDate, kDueDate, kLoanHour, kDueHour}) AddEdit(id, 20);
    AddDateEdit(kNewDate);
    SetControlPosition(kNewDate, 1);
    AddEdit(kNewHour, 4);
    SetControlPosition(kNewHour, 2);
    AddListBox(kLines);
    AddEdit(kPatronId, 12);
    AddEdit(kPatronShort, 20);
    AddEdit(kName, 200);
    for (int id : kAddress) AddEdit(id, 200);
    AddEdit(kTelephone, 30);
    for (int id = 6590; id <= 6599; ++id) AddStatic(id);
    AddButton(kOk);
    AddButton(win::cmd::Cancel);
    AddButton(9);
    AddStatic(kStatus);
    SetStatusControl(kStatus, 0);
    SetControlsScreen(0, {kItemKey, kBarcode, kItemStatus, kSubLibrary, kLoanDate, kLoanHour, kDueDate, kDueHour,
                          kNewDate, kNewHour, kLines, 6590, 6591, 6592, 6593, 6594, 6595, 6596});
    SetControlsScreen(1, {kPatronId, kPatronShort, kName, kAddress[0], kAddress[1], kAddress[2], kAddress[3],
                          kTelephone, 6597, 6598, 6599});
    result = 0;
}

const win::MessageMap& UtilLoanRenewDlg::ClassMessageMap() {
    static const win::MessageMap map{&AScreenDialog::ClassMessageMap(),
                                     {win::MapCommand(kOk, &UtilLoanRenewDlg::OnOK)}};
    return map;
}

bool UtilLoanRenewDlg::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    const C0440Request& renew = C0440Request::Instance();
    const C0440Record& rec = renew.GetRecord();
    char key[32];
    std::snprintf(key, sizeof key, "%09ld-%06ld", renew.DocumentNumber() % 1000000000L,
                  renew.ItemSequence() % 1000000L);
    ShowText(*this, kItemKey, key);
    ShowText(*this, kBarcode, barcode_);
    ShowText(*this, kItemStatus, rec.itemStatus);
    ShowText(*this, kSubLibrary, rec.subLibrary);
    ShowText(*this, kLoanDate, ShownDate(rec.loanDate));
    ShowText(*this, kLoanHour, ShownTime(rec.loanHour));
    ShowText(*this, kDueDate, ShownDate(rec.currentDueDate));
    ShowText(*this, kDueHour, ShownTime(rec.currentDueHour));
    ShowDate(*this, kNewDate, renew.RenewDate());
    ShowHour(*this, kNewHour, renew.RenewHour());
    if (auto* list = dynamic_cast<AListBox*>(Child(kLines))) {
        const std::vector<std::string> all = renew.Items().All();
        if (!all.empty())
            list->SetHeaderFormat(all.front());
        for (std::size_t i = 1; i < all.size(); ++i) list->AddLine(all[i]);
    }
    ShowText(*this, kPatronId, rec.patronId);
    ShowText(*this, kPatronShort, C0438Request::Instance().GetRecord().patronBarcode.substr(0, 20));
    ShowText(*this, kName, rec.nameAndAddress[0]);
    for (int i = 0; i < 4; ++i) ShowText(*this, kAddress[i], rec.nameAndAddress[static_cast<std::size_t>(i) + 1]);
    ShowText(*this, kTelephone, rec.telephone);
    if (win::Window* w = Child(kNewDate)) {
        w->SetFocus();
        return false;  // the focus stays where it was put
    }
    return r;
}

void UtilLoanRenewDlg::OnOK() {
    const PrintoutParams params = DeskPrintoutParams("BorRenew");
    const long date = DateOf(*this, kNewDate), hour = HourOf(*this, kNewHour);
    ClearStatusText();
    C0440Request& renew = C0440Request::Instance();
    const std::string library = Library();
    RequestResult result;
    BeginServerWait();
    renew.Put(result, library, renew.DocumentNumber(), renew.ItemSequence(), date, hour, extensionAnswer_, params);
    EndServerWait();
    if (result.status == requests::kStatusFieldError) {
        RunMessageListDlg(this, "RenewLoanRequestErrors", renew.Checks().All(), 1, 1, 0, 1, 1);
        return;
    }
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    if (!renew.GetRecord().printoutLibrary.empty())
        PrintDeskFile(renew.GetRecord().printoutLibrary, renew.GetRecord().printout.file);
    EndDialog(picklists::kAccepted);
}

void RunUtilLoanRenew(win::Window* parent) {
    // Each barcode is one dialog; the prompt's Cancel or a failed look-up ends the run.
    for (;;) {
        int result = 0;
        UtilLoanRenewDlg dlg(parent, result);
        if (result == 1)
            return;
        if (result == 0)
            dlg.DoModal();
    }
}

}  // namespace vorla::pelvo
