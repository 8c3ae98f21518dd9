// The return desk's history page.
#include "pelvo/desk/ReturnHistory.h"

#include "core/ClientUtilities.h"

#include <algorithm>
#include <cstdio>

#include "core/BusyIndicator.h"
#include "core/ClientUtilities.h"
#include "core/DateFormatter.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "forms/ControlResizer.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/DeskSettings.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/desk/ReturnTemplates.h"
#include "pelvo/requests/TransferServices.h"

namespace vorla::pelvo {

namespace win = vorla::win;
using requests::RequestResult;

namespace {

// Shows the logged returns as a list and acts on the chosen lines. Loading empties the list,
// reloads the log and adds the entries in log order; the handlers then use a selected line's index
// as the log index, so list and log must stay in step. A selection change runs UpdateButtons, and
// the print, item and user handlers check their button again before acting. Receipts from this
// page go through PrintReturnReceipts, which fills one shared request object set by set.
const char* kColumns = "CIR_RETURN_LOG_LIST";

// Gives exactly width characters: "AB" at 5 becomes "AB" and three spaces, while longer text loses
// its end. Fields joined this way keep fixed positions.
std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// Right-aligns the number in width characters. One that is too long keeps its last digits, so at
// width 4 the value 905 gives " 905" and 12345 gives "2345".
std::string Number(long value, int width) {
    char text[24];
    std::snprintf(text, sizeof text, "%*ld", width, value);
    std::string s(text);
    if (s.size() > static_cast<std::size_t>(width))
        s = s.substr(s.size() - static_cast<std::size_t>(width));
    return s;
}

std::string DateTime(long date, long time) { return ShownDateTime(date, time); }

// Falls back to 'L' when there is no language list or its direction is not 'R'.
char Direction() {
    const LanguageList* languages = GetLanguageList();
    return languages != nullptr && languages->GetCurrentDirection() == 'R' ? 'R' : 'L';
}

}  // namespace

int PrintReturnReceipts(const win::Window* owner, const std::string& library,
                        const std::vector<ReturnLogEntry>& entries) {
    if (entries.empty())
        return 0;
    const requests::PrintoutParams params = LoadDeskPrintout("ReturnReceipt");
    C0444Request& receipt = C0444Request::Instance();
    int failures = 0;
    // Steps through the entries set by set: 450 entries in sets of 200 start at 0, 200 and 400,
    // and the last set holds 50. The request is shared, so each set must clear it before adding
    // its own entries.
    for (std::size_t start = 0; start < entries.size(); start += C0444Record::kMaxEntries) {
        receipt.Clear();
        const std::size_t end = std::min(entries.size(), start + C0444Record::kMaxEntries);
        for (std::size_t i = start; i < end; ++i) {
            const ReturnLogEntry& e = entries[i];
            // The second date and time go before the first, the same argument order as in
            // ReturnSession::AddReceiptEntry.
            receipt.AddEntry(e.patronId, e.patronKey, e.subLibrary, e.documentNumber, e.itemSequence, e.secondDate,
                             e.secondTime, e.firstDate, e.firstTime);
        }
        const int libraries = receipt.CollectLibraries();
        // At most 100 sub-libraries of one set get a receipt call.
        for (int n = 0; n < std::min(libraries, 100); ++n) {
            RequestResult out;
            BeginServerWait();
            receipt.Execute(out, library, receipt.GetLibrary(n), params);
            EndServerWait();
            if (out.status != 0) {
                // A failed call is shown and counted, but the loop goes on, so the other
                // sub-libraries still get their receipts.
                ShowRequestError(owner, out, true);
                ++failures;
                continue;
            }
            PrintDeskFile(library, receipt.PrintoutFile());
        }
    }
    return failures;
}

const win::MessageMap& ReturnHistory::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseFormView::ClassMessageMap(),
        {
            win::MapCommand(kPrint, &ReturnHistory::OnPrint),
            win::MapCommand(kPrintUser, &ReturnHistory::OnPrintUser),
            win::MapCommand(kItem, &ReturnHistory::OnItem),
            win::MapCommand(kUser, &ReturnHistory::OnUser),
            win::MapCommand(kClear, &ReturnHistory::OnClear),
            win::MapControl(win::notify::ListSelChange, kList, &ReturnHistory::UpdateButtons),
        }};
    return map;
}

// The comma expression registers the template source before the base class receives the template
// number. The constructor body would be too late, because the base is built first.
ReturnHistory::ReturnHistory() : ABaseFormView("ReturnHistory", (RegisterReturnTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList, false, true);
    for (int id : {kPrint, kPrintUser, kItem, kUser, kClear})
        AddButton(id);
}

// Relies on the constructor having added kList as a list box.
AListBox& ReturnHistory::List() { return *dynamic_cast<AListBox*>(GetControl(kList, BDLG_ALISTBOX)); }

void ReturnHistory::OnInitialUpdate() {
    // Read before the base call, which may change the answer; the controls are assigned to their
    // screen just the first time.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (first) {
        AssignControlsToScreen(ScreenTabs(), this, 0, {kList, kPrint, kPrintUser, kItem, kUser, kClear});
        ShowScreen(FirstScreen());
    }
    LoadLog();
}

// Reloads whenever the page is shown, so returns recorded on the session form in the meantime
// appear.
void ReturnHistory::OnPageShown(int) {
    FitPaneToForm(*this, kList, {kTabs, kList, kPrint, kPrintUser, kItem, kUser, kClear});
    LoadLog();
}

void ReturnHistory::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 15, kTabs);
    Resizer().AddControl(Child(kList), 15, kList);
    for (int id : {kPrint, kPrintUser, kItem, kUser, kClear})
        Resizer().AddControl(Child(id), 6, id);
}

// The text fields take 5 + 30 + 12 + 100 characters and the numbers 9 + 6 + 8 + 4 + 8 + 4,
// together the 186 of kKeyLength. Whoever changes a width must change the constant too, or the
// final resize cuts or pads the key.
std::string ReturnHistory::LineKey(const ReturnLogEntry& e) {
    std::string key = Padded(e.subLibrary, 5) + Padded(e.itemBarcode, 30) + Padded(e.patronId, 12) +
                      Padded(e.patronName, 100) + Number(e.documentNumber, 9) + Number(e.itemSequence, 6) +
                      Number(e.firstDate, 8) + Number(e.firstTime, 4) + Number(e.secondDate, 8) +
                      Number(e.secondTime, 4);
    key.resize(kKeyLength, ' ');
    return key;
}

std::string ReturnHistory::BuildLine(const ReturnLogEntry& e, char direction) {
    TaggedStringList values;
    std::string name;
    FormatPatronName(e.patronTitle, e.patronName, name);
    values.Add('L', e.patronId);
    values.Add('L', name);
    values.Add('L', e.itemBarcode);
    values.Add('L', DateTime(e.firstDate, e.firstTime));
    values.Add('L', DateTime(e.secondDate, e.secondTime));
    // The key travels with the five column values and holds fields the columns leave out, such as
    // the sub-library and document number.
    values.SetKey(LineKey(e));
    return BuildColumnLine(values, kColumns, direction);
}

// Rebuilds the whole list. Without desk settings the header still stands over an empty list. The
// buttons are updated in either case, since the earlier selection no longer applies.
void ReturnHistory::LoadLog() {
    DeskSettings* settings = GetDeskSettings();
    AListBox& list = List();
    list.FreeLines();
    const char direction = Direction();
    TaggedStringList header;
    list.SetHeaderFormat(BuildColumnHeader(header, kColumns, direction));
    if (settings != nullptr) {
        settings->ReloadReturnLog();
        ReturnLog& log = settings->Returns();
        for (int i = 0; i < log.Count(); ++i) {
            ReturnLogEntry entry;
            if (log.GetReturn(i, &entry) != nullptr)
                list.AddLine(BuildLine(entry, direction));
        }
    }
    UpdateButtons();
}

std::vector<int> ReturnHistory::Selected() const {
    // List() is not const, hence the cast; only the selection is read here.
    auto* self = const_cast<ReturnHistory*>(this);
    return self->List().GetSelItems();
}

// Asked again by the handlers, so a command that arrives while its button is disabled, hidden or
// absent does nothing.
bool ReturnHistory::Usable(int id) {
    win::Window* w = Child(id);
    return w != nullptr && w->IsEnabled() && w->IsVisible();
}

// Printing needs at least one chosen line and the patron actions exactly one. Opening the item
// also needs the entry's sub-library to equal the desk's library code, because OnItem loads the
// item from that library.
void ReturnHistory::UpdateButtons() {
    const std::vector<int> chosen = Selected();
    auto enable = [this](int id, bool on) {
        if (win::Window* w = Child(id))
            w->Enable(on);
    };
    enable(kPrint, !chosen.empty());
    enable(kPrintUser, chosen.size() == 1);
    enable(kUser, chosen.size() == 1);
    bool own = false;
    if (chosen.size() == 1) {
        ReturnLogEntry entry;
        const CirculationContext* context = GetCirculationContext();
        if (GetDeskSettings() != nullptr && GetDeskSettings()->Returns().GetReturn(chosen[0], &entry) != nullptr &&
            context != nullptr)
            own = entry.subLibrary == context->libraryCode;
    }
    enable(kItem, own);
}

void ReturnHistory::OnPrint() {
    if (!Usable(kPrint))
        return;
    std::vector<ReturnLogEntry> entries;
    ReturnLog& log = GetDeskSettings()->Returns();
    for (int index : Selected()) {
        ReturnLogEntry entry;
        if (log.GetReturn(index, &entry) != nullptr)
            entries.push_back(entry);
    }
    PrintReceipts(entries);
}

void ReturnHistory::OnPrintUser() {
    const std::vector<int> chosen = Selected();
    if (!Usable(kPrintUser) || chosen.size() != 1)
        return;
    ReturnLog& log = GetDeskSettings()->Returns();
    ReturnLogEntry picked;
    if (log.GetReturn(chosen[0], &picked) == nullptr)
        return;
    // Goes through the whole log by patron id, so the receipt covers the picked return and that
    // patron's other logged returns, in log order.
    std::vector<ReturnLogEntry> entries;
    for (int i = 0; i < log.Count(); ++i) {
        ReturnLogEntry entry;
        if (log.GetReturn(i, &entry) != nullptr && entry.patronId == picked.patronId)
            entries.push_back(entry);
    }
    PrintReceipts(entries);
}

void ReturnHistory::PrintReceipts(const std::vector<ReturnLogEntry>& entries) {
    const CirculationContext* context = GetCirculationContext();
    if (context == nullptr)
        return;
    // The failure count can be dropped, as each failed call has already shown its error.
    PrintReturnReceipts(this, context->libraryCode, entries);
}

void ReturnHistory::OnItem() {
    const std::vector<int> chosen = Selected();
    if (!Usable(kItem) || chosen.size() != 1)
        return;
    ReturnLogEntry entry;
    CirculationContext* context = GetCirculationContext();
    if (context == nullptr || GetDeskSettings()->Returns().GetReturn(chosen[0], &entry) == nullptr)
        return;
    // The item is loaded before the tab changes, so a failed load leaves staff on this page with
    // their selection.
    if (context->LoadItemByKey(this, context->libraryCode, entry.documentNumber, entry.itemSequence) != 0)
        return;
    if (PelvoMainFrame* frame = GetPelvoMainFrame())
        frame->ShowMainTab(PelvoMainFrame::kItemTab, 0);
    char document[16];
    // Zero-padded to nine digits: 1234 becomes "000001234".
    std::snprintf(document, sizeof document, "%09ld", entry.documentNumber);
    SendToNavigationView(context->libraryCode, document, 1);
}

void ReturnHistory::OnUser() {
    const std::vector<int> chosen = Selected();
    if (!Usable(kUser) || chosen.size() != 1)
        return;
    ReturnLogEntry entry;
    CirculationContext* context = GetCirculationContext();
    if (context == nullptr || GetDeskSettings()->Returns().GetReturn(chosen[0], &entry) == nullptr)
        return;
    // As in OnItem, the tab changes only after the patron has loaded.
    if (context->LoadPatron(this, context->libraryCode, entry.patronId, true) != 0)
        return;
    if (PelvoMainFrame* frame = GetPelvoMainFrame())
        frame->ShowMainTab(PelvoMainFrame::kUserTab, 11);
}

void ReturnHistory::OnClear() {
    DeskSettings* settings = GetDeskSettings();
    if (settings == nullptr)
        return;
    // Clearing must be followed by saving: LoadLog reloads the saved log and would otherwise bring
    // the old entries back.
    settings->Returns().Clear();
    settings->SaveReturnLog();
    List().FreeLines();
    UpdateButtons();
}

}  // namespace vorla::pelvo
