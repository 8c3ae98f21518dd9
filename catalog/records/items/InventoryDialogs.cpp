/*
 * Runs an inventory pass as two modal dialogs in a row: the first collects and stores the marking
 * parameters, the second marks items by barcode until it is cancelled. RunInventoryMarking asks
 * the server for permission, then owns one InventoryValues that both dialogs hold by reference, so
 * what the first accepts is what the second counts and marks with. Server calls go through the
 * single C0914Request instance, wrapped in BeginServerWait and EndServerWait; counts, messages and
 * the print file are read from that instance afterwards. A non-zero status is shown as an error
 * and ends the step in hand.
 */
#include "catalog/records/items/InventoryDialogs.h"

#include "CatalogItemTemplates.h"
#include "catalog/editor/CatalogCommands.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/RequestResult.h"
#include "core/TextTable.h"
#include "forms/CheckLists.h"
#include "forms/VorlaEdit.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Template.h"
#include "print/PrintManager.h"
#include "search/ServerListRoad.h"
#include "shell/ShelfRepListDlg.h"

namespace vorla::catalog {

namespace win = vorla::win;
using requests::RequestResult;

namespace {

// Both dialog constructors call this, but the initialiser of a function static runs once, so the
// template source is added a single time per process.
void RegisterInventoryTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("catalogitems", vorla::templates::CatalogItemTemplates());
        return true;
    }();
    (void)done;
}

// One remembered setting: its key, the member it belongs to and its text width. Load and Save walk
// the same rows through the member pointer, so a value is read back under the key it was written
// with.
struct StoredValue {
    const char* key;
    std::string InventoryValues::*value;
    std::size_t width;
};
// admLibrary has no row because it belongs to the run and is set by RunInventoryMarking. The
// widths 20 and 1000 match the limits the parameter dialog's OnOK applies to the report and the
// status codes.
constexpr StoredValue kStored[] = {
    {"CurrShelfReportNum", &InventoryValues::shelfReport, 20},
    {"CurrProcessStatuses", &InventoryValues::processStatuses, 1000},
    {"CurrWantPopup", &InventoryValues::wantPopup, 1},
    {"CurrNotInDBError", &InventoryValues::notInDatabase, 1},
    {"CurrOnLoanError", &InventoryValues::onLoan, 1},
    {"CurrLostMissingError", &InventoryValues::lostOrMissing, 1},
    {"CurrNotInPlaceError", &InventoryValues::notInPlace, 1},
    {"CurrWantReport", &InventoryValues::wantReport, 1},
};

struct FlagBox {
    int control;
    std::string InventoryValues::*value;
};
// The constructor, OnInitDialog and OnOK all loop over these rows. A new flag needs a row here,
// one in kStored to be remembered, and a line in Marking if Check and Count are to receive it.
constexpr FlagBox kFlagBoxes[] = {
    {InventoryMarkParamsDialog::kPopup, &InventoryValues::wantPopup},
    {InventoryMarkParamsDialog::kPrintReport, &InventoryValues::wantReport},
    {InventoryMarkParamsDialog::kOnLoan, &InventoryValues::onLoan},
    {InventoryMarkParamsDialog::kNotInPlace, &InventoryValues::notInPlace},
    {InventoryMarkParamsDialog::kLostMissing, &InventoryValues::lostOrMissing},
    {InventoryMarkParamsDialog::kNotInDatabase, &InventoryValues::notInDatabase},
};

// Just the exact text "Y" is true; "N", "y" and an empty text all read as false.
bool Yes(const std::string& flag) { return flag == "Y"; }

// False for a missing, disabled or hidden button. The OnOK handlers ask this themselves because
// they can be reached without a click, as when Enter in the barcode edit calls OnOK directly.
bool ButtonReady(const win::Dialog& dialog, int id) {
    const win::Window* w = dialog.Item(id);
    return w != nullptr && w->IsEnabled() && w->IsVisible();
}

}  // namespace

// --- Values ---------------------------------------------------------------------------------------

void InventoryValues::Load() {
    // The size passed is one more than the width: 21 for the shelf report, 2 for a flag.
    // admLibrary keeps whatever the caller put there.
    for (const StoredValue& s : kStored)
        ReadProgramGuiSysSetting("Inventory", s.key, "", this->*s.value, s.width + 1, 1, 0);
}

void InventoryValues::Save() const {
    for (const StoredValue& s : kStored) WriteProgramGuiSysSetting("Inventory", s.key, this->*s.value);
}

// wantReport is left out on purpose of this set: it travels with each Single call instead, and
// OnCancel uses it to decide on printing. The library is likewise a separate argument of the
// requests.
MarkingValues InventoryValues::Marking() const {
    MarkingValues m;
    m.shelfReport = shelfReport;
    m.processStatuses = processStatuses;
    m.wantPopup = Yes(wantPopup);
    m.notInDatabase = Yes(notInDatabase);
    m.onLoan = Yes(onLoan);
    m.lostOrMissing = Yes(lostOrMissing);
    m.notInPlace = Yes(notInPlace);
    return m;
}

// --- Parameters -----------------------------------------------------------------------------------

InventoryMarkParamsDialog::InventoryMarkParamsDialog(win::Window* parent, InventoryValues& values)
    : ABaseDialog(parent, "InvMarkParams", (RegisterInventoryTemplates(), kTemplate)), values_(values) {
    // The comma expression in the initialiser list registers the templates before the base class
    // receives kTemplate. Loading here fills the caller's object, so OnInitDialog finds the stored
    // values ready for the controls.
    values_.Load();
    for (int id : {6188, 6185, 6176, 6234}) AddStatic(id);
    AddEdit(kShelfReport, 20);
    AddBitmapButton(kShelfReportList);
    AddExpandListCtrl(kStatuses, values_.admLibrary.c_str(), "ITEM-PROCESS-STATUS", "", 0, AExp_ListCtrl::kAllAndZZ);
    for (const FlagBox& f : kFlagBoxes) AddCheckBox(f.control);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), int(win::cmd::Help)}) AddButton(id);
}

bool InventoryMarkParamsDialog::OnInitDialog() {
    using namespace anchor;
    // The status list stretches in both directions and takes up the room gained by resizing. The
    // buttons keep to the top right, the report row to the top left and the flags to the bottom
    // left.
    AnchorControl(*this, kStatuses, Left | Right | Top | Bottom);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), int(win::cmd::Help)}) AnchorControl(*this, id, Right | Top);
    for (int id : {6188, 6185, kShelfReport, kShelfReportList}) AnchorControl(*this, id, Left | Top);
    for (int id : {6176, 6234}) AnchorControl(*this, id, Left | Bottom);
    for (const FlagBox& f : kFlagBoxes) AnchorControl(*this, f.control, Left | Bottom);
    // The stored values go into the controls after the base set-up, so that set-up cannot
    // overwrite them.
    const bool r = ABaseDialog::OnInitDialog();
    SetItemText(kShelfReport, values_.shelfReport);
    for (const FlagBox& f : kFlagBoxes)
        if (auto* box = dynamic_cast<win::Button*>(Item(f.control)))
            box->SetCheck(Yes(values_.*f.value) ? 1 : 0);
    if (auto* list = dynamic_cast<AExp_ListCtrl*>(GetControl(kStatuses, BDLG_EXPAND_LISTCTRL))) {
        list->SetListSource("", values_.admLibrary.c_str());
        // A status text that is empty or begins with a space is taken as no selection and is not
        // handed to the list.
        if (!values_.processStatuses.empty() && values_.processStatuses[0] != ' ')
            list->LoadFromText(values_.processStatuses);
    }
    return r;
}

bool InventoryMarkParamsDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kShelfReportList && code == win::notify::Clicked) {
        OnChooseShelfReport();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void InventoryMarkParamsDialog::OnChooseShelfReport() {
    const win::Window* button = Item(kShelfReportList);
    if (button == nullptr)
        return;
    // Placed at the button's trailing edge.
    const win::Rect rect = button->WindowRect();
    const LanguageList* languages = GetLanguageList();
    // Without a language list the layout counts as left to right. In a right-to-left layout the
    // trailing edge is the left one, hence the choice of x below.
    const bool rtl = languages != nullptr && languages->GetCurrentDirection() == 'R';
    const win::Point at = ClientToScreen({rtl ? rect.left : rect.right, rect.bottom});
    // The text goes in as the current entry and comes back as the chosen one. Any result other
    // than 1 leaves the edit as the user typed it.
    std::string text = search::CutWhole(ItemText(kShelfReport), 20);
    if (RunShelfRepListDialog(this, values_.admLibrary, at.x, at.y, text) == 1)
        SetItemText(kShelfReport, search::CutWhole(text, 20));
}

void InventoryMarkParamsDialog::OnOK() {
    if (!ButtonReady(*this, win::cmd::Ok))
        return;
    // The controls are collected into a copy, so values_ stays as it was until the server agrees.
    // Starting from the current values also keeps admLibrary and any value whose control is not
    // found.
    InventoryValues collected = values_;
    collected.shelfReport = search::CutWhole(ItemText(kShelfReport), 20);
    if (auto* list = dynamic_cast<AExp_ListCtrl*>(GetControl(kStatuses, BDLG_EXPAND_LISTCTRL)))
        collected.processStatuses = list->GetCheckedCodes(1000);
    // Any check state other than 1 becomes "N", so a flag with a box leaves this loop as "Y" or
    // "N" and not empty.
    for (const FlagBox& f : kFlagBoxes)
        if (auto* box = dynamic_cast<win::Button*>(Item(f.control)))
            collected.*f.value = box->GetCheck() == 1 ? "Y" : "N";
    RequestResult out;
    BeginServerWait();
    C0914Request::Instance().Check(out, values_.admLibrary, collected.Marking());
    EndServerWait();
    // A refused set is neither kept nor remembered: the dialog stays open.
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // values_ refers to the caller's object, so this assignment is what hands the parameters on to
    // the marking dialog. Ending with Ok is the result RunInventoryMarking needs to go on.
    values_ = collected;
    values_.Save();
    EndDialog(win::cmd::Ok);
}

// --- Marking --------------------------------------------------------------------------------------

InventoryMarkingDialog::InventoryMarkingDialog(win::Window* parent, InventoryValues& values)
    : ABaseDialog(parent, "Marking", (RegisterInventoryTemplates(), kTemplate)), values_(values) {
    for (int id : {6177, 6178, 6179, 6180}) AddStatic(id);
    for (int id : {kTotal, kFound, kToProcess}) AddEdit(id, 20);
    AddReturnEdit(kBarcode, 30);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), int(win::cmd::Help)}) AddButton(id);
}

// The total is not refreshed here: marking moves an item from one count to the other and leaves
// the sum alone.
void InventoryMarkingDialog::ShowCounts() {
    SetItemText(kFound, std::to_string(found_));
    SetItemText(kToProcess, std::to_string(toProcess_));
}

bool InventoryMarkingDialog::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    RequestResult out;
    C0914Request& request = C0914Request::Instance();
    BeginServerWait();
    request.Count(out, values_.admLibrary, values_.Marking());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        found_ = toProcess_ = 0;
    } else {
        found_ = request.SecondCount();
        // With a first count of 120 and a second of 30, the dialog starts at 30 found and 90 to
        // process; one accepted barcode makes that 31 and 89.
        toProcess_ = request.FirstCount() - found_;
        SetItemText(kTotal, std::to_string(request.FirstCount()));
        ShowCounts();
    }
    SetItemText(kBarcode, "");
    // A scanned barcode is completed as the library's item barcodes are.
    if (auto* edit = dynamic_cast<VorlaEdit*>(Item(kBarcode)))
        edit->SetAutoInput("AutoInputInventoryMarkingItemBarcode", values_.admLibrary.c_str(), 2);
    // Called directly so that OK starts out disabled, whether or not setting the text sends a
    // change notification.
    OnBarcodeChanged();
    if (win::Window* barcode = Item(kBarcode)) {
        barcode->SetFocus();
        return false;  // the focus stays where it was put
    }
    return r;
}

bool InventoryMarkingDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kBarcode && code == win::notify::EditChange) {
        OnBarcodeChanged();
        return true;
    }
    // Enter in the barcode edit marks the item as OK does (the edit takes the key itself).
    if (id == kBarcode && code == win::notify::ValueTaken) {
        OnOK();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void InventoryMarkingDialog::OnBarcodeChanged() {
    const std::string barcode = ItemText(kBarcode);
    // Spaces alone count as no barcode: "" and "   " disable OK, " 123" enables it.
    if (win::Window* ok = Item(win::cmd::Ok))
        ok->Enable(barcode.find_first_not_of(' ') != std::string::npos);
}

// Marks one item and does not end the dialog, so the next barcode can follow at once; the pass is
// left through OnCancel.
void InventoryMarkingDialog::OnOK() {
    if (!ButtonReady(*this, win::cmd::Ok))
        return;
    const std::string barcode = search::CutWhole(ItemText(kBarcode), 30);
    if (barcode.find_first_not_of(' ') == std::string::npos)
        return;
    RequestResult out;
    C0914Request& request = C0914Request::Instance();
    BeginServerWait();
    request.Single(out, barcode, Yes(values_.wantReport));
    EndServerWait();
    // Returning here leaves both counts and the barcode edit untouched, so a refused barcode can
    // be corrected or tried again.
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // The server may send a message along with a zero status; it is shown only if the popup was
    // asked for, and the item is counted either way.
    if (Yes(values_.wantPopup) && !request.SingleAnswer().empty())
        win::MessageBox(this, request.SingleAnswer(), "", win::mb::Ok);
    ++found_;
    --toProcess_;
    ShowCounts();
    SetItemText(kBarcode, "");
    OnBarcodeChanged();
    if (win::Window* edit = Item(kBarcode))
        edit->SetFocus();
}

// Asks the server to produce the report file, then has the print manager print it. Without a print
// manager nothing is requested.
void InventoryMarkingDialog::PrintErrorReport() {
    PrintManager* print = GetPrintManager();
    if (print == nullptr)
        return;
    // The parameters must be loaded under this name first, because the request below sends what
    // RequestParams then returns.
    print->LoadPrintoutParams("MarkingErrors");
    RequestResult out;
    C0914Request& request = C0914Request::Instance();
    BeginServerWait();
    request.Print(out, print->RequestParams());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    print->PrintServerFile(values_.admLibrary, request.PrintoutFile(), 0);
}

// The report is printed before the base class handles the cancel, while this dialog is still there
// to own an error message. A failed print does not keep the dialog open.
void InventoryMarkingDialog::OnCancel() {
    if (Yes(values_.wantReport))
        PrintErrorReport();
    ABaseDialog::OnCancel();
}

// --- The command ----------------------------------------------------------------------------------

void RunInventoryMarking(win::Window* parent, const std::string& admLibrary) {
    // Permission is checked before any dialog exists, so a refusal costs the user no input.
    RequestResult out;
    BeginServerWait();
    C0914Request::Instance().Permission(out, admLibrary);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(parent, out, true);
        return;
    }
    // Both dialogs keep a reference to this object, so it has to outlive them. The library is set
    // before the first dialog is built, since that constructor passes it to the status list.
    InventoryValues values;
    values.admLibrary = admLibrary;
    InventoryMarkParamsDialog params(parent, values);
    if (params.DoModal() != win::cmd::Ok)
        return;
    InventoryMarkingDialog marking(parent, values);
    marking.DoModal();
}

// Registers a pair of functions: the first tells whether the command can run, which takes a main
// frame with an administrative library, and the second runs it. Each looks the frame up when
// called, so no frame pointer is kept that could go stale.
void RegisterInventoryMarking() {
    RegisterCatalogCommandHandler(catcmd::ShelfReport, {[] {
                                                            CatalogMainFrame* frame = GetCatalogMainFrame();
                                                            return frame != nullptr && frame->Tables().HasAdmLibrary();
                                                        },
                                                        [] {
                                                            if (CatalogMainFrame* frame = GetCatalogMainFrame())
                                                                RunInventoryMarking(frame, frame->Tables().AdmLibrary());
                                                        }});
}

}  // namespace vorla::catalog
