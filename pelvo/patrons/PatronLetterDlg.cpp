// The patron letter dialog.
#include "pelvo/patrons/PatronLetterDlg.h"

#include <cstdio>

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/patrons/PatronRecords.h"
#include "pelvo/requests/LoanServices.h"
#include "picklists/MessageDialogs.h"
#include "requests/SessionServices.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::RequestResult;

namespace {
std::string Library() {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr ? c->libraryCode : std::string();
}

// The letter's own printout parameters, else those of all patron letters.
requests::PrintoutParams LetterParams(const std::string& letter) {
    int found = 0;
    requests::PrintoutParams params = LoadDeskPrintout("BorLetter" + letter, &found);
    if (found != 1)
        params = LoadDeskPrintout("BorLetter");
    return params;
}
}  // namespace

const win::MessageMap& PatronLetterDlg::ClassMessageMap() {
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(), {}};
    return map;
}

PatronLetterDlg::PatronLetterDlg(win::Window* parent, const std::string& patronId, int& status)
    : ABaseDialog(parent, "BorPrint", (RegisterPatronTemplates(), kTemplate)) {
    status = 0;
    auto& table = requests::C0104Request::Instance();
    RequestResult out;
    BeginServerWait();
    table.ExecuteAll(out, Library(), "BOR-PRINT", "", 1);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(parent, out, true);
        status = out.status;
        return;
    }
    if (table.Items().empty()) {
        status = 1;
        ShowMessage(parent, "EmptyBorPrintSelect", "");
        return;
    }
    entries_ = table.Items();
    patronId_ = patronId;
    AddListBox(kList);
    AddButton(kPrint);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    AddStatic(98);
}

void PatronLetterDlg::SetupResizer() {
    AnchorControl(*this, kPrint, 6);
    AnchorControl(*this, cmd::Cancel, 10);
    AnchorControl(*this, cmd::Help, 10);
    AnchorControl(*this, kList, 15);
    AnchorControl(*this, 98, 14);
}

bool PatronLetterDlg::OnInitDialog() {
    SetupResizer();
    const bool r = ABaseDialog::OnInitDialog();
    FillList();
    if (TextTable* texts = GetTextTable()) {
        const std::string format = texts->GetDialogText(Name(), "Title", "s");
        if (format.find("%s") != std::string::npos)
            SetWindowTextAnsi(FormatWithArgs(format, {patronId_}, 256));
    }
    return r;
}

AListBox* PatronLetterDlg::List() { return dynamic_cast<AListBox*>(GetControl(kList, BDLG_ALISTBOX)); }

void PatronLetterDlg::FillList() {
    AListBox* list = List();
    if (list == nullptr)
        return;
    list->FreeLines();
    if (!entries_.empty()) {
        list->SetHeaderFormat(entries_.front());
        for (std::size_t i = 1; i < entries_.size(); ++i) list->AddLine(entries_[i]);
    }
    if (list->LineCount() > 0)
        list->SetCurSel(0);
    OnSelChange();
}

bool PatronLetterDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelChange();
        return true;
    }
    if ((id == kList && code == win::notify::ListDblClick) || (id == kPrint && code == win::notify::Clicked)) {
        OnPrint();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void PatronLetterDlg::OnSelChange() {
    AListBox* list = List();
    if (win::Window* print = Item(kPrint))
        print->Enable(list != nullptr && list->GetFirstSelected() >= 0);
}

void PatronLetterDlg::OnPrint() {
    AListBox* list = List();
    if (list == nullptr || !ButtonUsable(*this, kPrint))
        return;
    const int selected = list->GetFirstSelected();
    if (selected < 0)
        return;
    std::string letter;
    list->GetLineText(letter, selected);
    const std::string library = Library();
    const requests::PrintoutParams params = LetterParams(letter);
    C0411Request& print = C0411Request::Instance();
    RequestResult out;
    BeginServerWait();
    print.Reset(out);
    print.Execute(out, library, patronId_, letter, params);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    PrintDeskFile(library, print.PrintoutFile());
}

int RunPatronLetters(win::Window* parent, const std::string& patronId) {
    int status = 0;
    PatronLetterDlg dialog(parent, patronId, status);
    if (status != 0)
        return 0;
    dialog.DoModal();
    return 1;
}

}  // namespace vorla::pelvo
