/*
 * Shows one interlibrary request, borrowing or lending, on a tabbed form and sends the user's
 * changes back to the server. A field table per side drives the shared engine: the same rows
 * create the controls, fill them from the record and read them back. ShowListed fetches a request
 * into own_, lets the subclass load its lists and then draws everything; OnOK copies own_ into the
 * shared C0872 request, overlays the edited controls and replaces the record. The two subclasses
 * add the suppliers, items and messages, and their buttons follow the selected line. After most
 * actions the request list is reloaded at the same request.
 */
#include "norrel/desk/RequestForms.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "circulation/HoldServices.h"
#include "commands/CommandDefs.h"
#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/ATabBrowser.h"
#include "forms/ValueDisplays.h"
#include "forms/VorlaComboBox.h"
#include "norrel/desk/InterlibraryMainFrame.h"
#include "norrel/desk/ItemCreateHold.h"
#include "norrel/desk/MainTabView.h"
#include "norrel/desk/RequestSelection.h"
#include "norrel/partners/ActionDialogs.h"
#include "norrel/partners/InterlibraryDesk.h"
#include "norrel/partners/requests/MessageServices.h"
#include "norrel/partners/requests/RequestOperations.h"
#include "norrel/partners/requests/RequestSets.h"
#include "platform/win/Controls.h"
#include "platform/win/Frames.h"
#include "requests/InterlibraryLoanServices.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"
#include "shell/MenuResources.h"

namespace vorla::norrel {

namespace win = vorla::win;
using requests::RequestResult;
using K = FieldKind;
using S = FieldSet;
using R = C0872Record;

namespace {

constexpr long kNoNumber = 0;
// The code-list edit's pop-up.
constexpr int kCodeList = 1010;

// A row with readBack false becomes kShown instead of kEdit, so it still gets an edit control and
// is filled, but ReadFields passes it over. The label's id is derived from the control's id by a
// fixed offset, so a new row needs a static with that id in the template.
FieldRow Edit(int id, int screen, S set, int length, std::string R::*text, int position,
              bool readBack = true) {
    return {id, screen, set, readBack ? K::kEdit : K::kShown, length, nullptr, text, nullptr, position, readBack,
            id + RequestForm::kLabelOffset};
}
FieldRow Combo(int id, int screen, S set, const char* table, std::string R::*text, int position) {
    return {id, screen, set, K::kCombo, 0, table, text, nullptr, position, true, id + RequestForm::kLabelOffset};
}
// Check boxes sit on screen 2 and have neither a position number nor a separate label; the two
// zeros make the constructor skip both steps.
FieldRow Check(int id, std::string R::*text) {
    return {id, 2, S::kAlways, K::kCheck, 0, nullptr, text, nullptr, 0, true, 0};
}

// Gives the code under which the month list is searched: 3 becomes "03", 12 stays "12", and 0 or
// less becomes an empty string, which stands for no month. The cap at 99 keeps the result at two
// digits whatever number the record holds.
std::string TwoDigits(long month) {
    if (month < 1)
        return {};
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02ld", std::min(month, 99L));
    return buffer;
}

// The limit counts bytes, as text.size() does, and a length of 0 or less means no limit. The cut
// itself is left to search::CutWhole instead of a plain substr.
std::string CutTo(std::string text, int length) {
    if (length > 0 && text.size() > static_cast<std::size_t>(length))
        text = search::CutWhole(text, static_cast<std::size_t>(length));
    return text;
}

}  // namespace

// The table is built on the first call and shared by later ones. Position numbers belong to this
// form alone: the title is 3 here and 1 in the lending table, so a row can't be copied across
// without checking its number. They matter because OnOK hands the server's error number to
// GoPosition. A position of 0 leaves the control without one. The closing 6731 names the combo
// whose change switches the layout and must match the format row.
const FormSpec& BorrowingFormSpec() {
    static const FormSpec spec{
        "BorRequestListExpand",
        BorRequestListExpand::kTemplate,
        BorRequestListExpand::kTabs,
        BorRequestListExpand::kBrowser,
        5,
        false,
        {
            Combo(6731, 1, S::kAlways, "FORMATS", &R::formatCode, 0),
            Edit(6478, 1, S::kAlways, 180, &R::title, 3),
            Edit(6454, 1, S::kAlways, 180, &R::subtitle, 29),
            Edit(6447, 1, S::kAlways, 60, &R::publisher, 1),
            Edit(6786, 1, S::kAlways, 60, &R::place, 0),
            Edit(6452, 1, S::kAlways, 15, &R::volume, 8),
            Edit(6446, 1, S::kAlways, 20, &R::pages, 10),
            Edit(6784, 1, S::kAlways, 60, &R::series, 0),
            Edit(6741, 1, S::kAlways, 120, &R::source, 0),
            Edit(6470, 1, S::kMonograph, 50, &R::isbn, 21),
            Edit(6451, 1, S::kMonograph, 9, &R::publicationYear, 27),
            Edit(6472, 1, S::kMonograph, 60, &R::edition, 22),
            Edit(6458, 1, S::kMonograph, 20, &R::reportNumber, 26),
            Edit(6467, 1, S::kMonograph, 60, &R::author, 23),
            Edit(6466, 1, S::kMonograph, 60, &R::partAuthor, 25),
            Edit(6464, 1, S::kMonograph, 180, &R::partTitle, 24),
            Edit(6065, 1, S::kSerial, 50, &R::issn, 2),
            Edit(6444, 1, S::kSerial, 15, &R::issue, 9),
            Edit(6449, 1, S::kSerial, 20, &R::year, 35),
            {6727, 1, S::kSerial, K::kMonth, 0, "MONTH-SEASON", nullptr, &R::month, 0, true,
             6727 + RequestForm::kLabelOffset},
            {6729, 1, S::kSerial, K::kDay, 0, nullptr, nullptr, &R::day, 0, true, 6729 + RequestForm::kLabelOffset},
            Edit(6230, 1, S::kSerial, 120, &R::articleTitle, 5),
            Edit(6229, 1, S::kSerial, 60, &R::articleAuthor, 6),
            Edit(6625, 2, S::kAlways, 300, &R::patronNote, 11),
            Edit(6627, 2, S::kAlways, 300, &R::note, 12),
            Combo(6629, 2, S::kAlways, "NORREL-REQUEST-MEDIA-PREF", &R::requestedMedium, 14),
            Combo(6631, 2, S::kAlways, "NORREL-DELIVERY-METHOD", &R::deliveryMethod, 30),
            {6598, 2, S::kAlways, K::kDate, 0, nullptr, nullptr, &R::needByDate, 20, true,
             6598 + RequestForm::kLabelOffset},
            Combo(6595, 2, S::kAlways, "LEVEL-OF-SERVICE", &R::levelOfService, 34),
            Combo(6597, 2, S::kAlways, "NORREL-PICKUP-SUBLIB", &R::pickupLocation, 28),
            Check(6512, &R::sendDirectly),
            Check(6517, &R::payFee),
            Check(6518, &R::copyright),
            Check(6003, &R::otherMedia),
        },
        6731,
    };
    return spec;
}

// Several control ids are the same as on the borrowing form, but with other lengths and positions;
// the volume takes 50 here and 15 there. The issue row is the one in the kIssue set, so its
// visibility follows the request's protocol and not the layout. The delivery method is a pair:
// 6732 holds the code and is read back, while 6733 shows its text and is not.
const FormSpec& LendingFormSpec() {
    static const FormSpec spec{
        "LendRequestListExpand",
        LendRequestListExpand::kTemplate,
        LendRequestListExpand::kTabs,
        LendRequestListExpand::kBrowser,
        5,
        true,
        {
            Combo(6730, 1, S::kAlways, "FORMATS", &R::formatCode, 0),
            Edit(6478, 1, S::kAlways, 180, &R::title, 1),
            Edit(6454, 1, S::kAlways, 180, &R::subtitle, 35),
            Edit(6447, 1, S::kAlways, 60, &R::publisher, 3),
            Edit(6452, 1, S::kAlways, 50, &R::volume, 8),
            Edit(6446, 1, S::kAlways, 20, &R::pages, 10),
            Edit(6470, 1, S::kMonograph, 50, &R::isbn, 21),
            Edit(6451, 1, S::kMonograph, 9, &R::publicationYear, 27),
            Edit(6472, 1, S::kMonograph, 60, &R::edition, 22),
            Edit(6458, 1, S::kMonograph, 20, &R::reportNumber, 26),
            Edit(6467, 1, S::kMonograph, 60, &R::author, 23),
            Edit(6466, 1, S::kMonograph, 60, &R::partAuthor, 25),
            Edit(6464, 1, S::kMonograph, 180, &R::partTitle, 24),
            Edit(6065, 1, S::kSerial, 50, &R::issn, 2),
            Edit(6444, 1, S::kIssue, 15, &R::issue, 9),
            Edit(6449, 1, S::kSerial, 20, &R::year, 7),
            Edit(6230, 1, S::kSerial, 120, &R::articleTitle, 5),
            Edit(6229, 1, S::kSerial, 60, &R::articleAuthor, 6),
            {6382, 2, S::kAlways, K::kDateDisplay, 0, nullptr, nullptr, &R::openDate, 0, false,
             6382 + RequestForm::kLabelOffset},
            Combo(6100, 2, S::kAlways, "NORREL-REQUEST-MEDIA", &R::requestedMedium, 14),
            {6732, 2, S::kAlways, K::kCodeEdit, 2, "NORREL-DELIVERY-METHOD", &R::deliveryMethod, nullptr, 15, true,
             6732 + RequestForm::kLabelOffset},
            Edit(6733, 2, S::kAlways, 200, &R::deliveryText, 0, false),
            Edit(6385, 2, S::kAlways, 300, &R::note, 11),
            {6396, 2, S::kAlways, K::kMail, 60, nullptr, &R::requesterEmail, nullptr, 0, true,
             6396 + RequestForm::kLabelOffset},
            Combo(6387, 2, S::kAlways, "LEVEL-OF-SERVICE", &R::levelOfService, 34),
            {6389, 2, S::kAlways, K::kDate, 0, nullptr, nullptr, &R::needByDate, 20, true,
             6389 + RequestForm::kLabelOffset},
            {6391, 2, S::kAlways, K::kDate, 0, nullptr, nullptr, &R::expiryDate, 28, true,
             6391 + RequestForm::kLabelOffset},
            // The supply data are the server's: shown, never read back (the texts
            // shown are not the codes stored).
            Edit(6374, 2, S::kAlways, 200, &R::suppliedMediumText, 29, false),
            Edit(6359, 2, S::kAlways, 30, &R::shippedBarcode, 31, false),
            {6361, 2, S::kAlways, K::kDateDisplay, 0, nullptr, nullptr, &R::returnDate, 32, false,
             6361 + RequestForm::kLabelOffset},
            Edit(6365, 2, S::kAlways, 300, &R::supplierNote, 12, false),
            Edit(6221, 2, S::kAlways, 200, &R::shipMethodText, 33, false),
        },
        6730,
    };
    return spec;
}

// --- The engine ---------------------------------------------------------------------------------

const win::MessageMap& RequestForm::ClassMessageMap() {
    // The base class's map is the parent, so messages not listed here are still looked up there.
    // The borrowing form chains its own map to this one in the same way.
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapMessage(kScreenChanged, &RequestForm::OnScreenMessage)}};
    return map;
}

// The comma expression in the initialiser registers the templates before the base class receives
// the template id. The loop then creates a control per table row, so a new FieldKind needs a case
// here as well as in ControlValue, SetControlValue and ReadFields.
RequestForm::RequestForm(const FormSpec& spec)
    : ABaseFormView(spec.formName, (RegisterDeskFormTemplates(), spec.templateId)), spec_(spec) {
    AddTabCtrl(spec.tabs, spec.screens);
    AddTabBrowser(spec.browser);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    for (const FieldRow& row : spec.fields) {
        switch (row.kind) {
        case K::kEdit: AddEdit(row.id, row.length); break;
        case K::kShown: AddEdit(row.id, row.length); break;
        case K::kMail: AddMailerEdit(row.id, row.length); break;
        case K::kCodeEdit: AddExpandEdit(row.id, row.length, kCodeList, "", row.table, ""); break;
        // The pick-up location, 6597, gets an empty first entry, so it can be left unset; the
        // other coded lists start without one. The month list below has the empty entry too,
        // because TwoDigits gives an empty code for a record without a month.
        case K::kCombo:
            AddExpandCombo(row.id, "", row.table, nullptr, 0,
                           row.id == 6597 ? AExpand_Combo::kEmptyEntry : AExpand_Combo::kNoFirstEntry);
            break;
        case K::kMonth: AddExpandCombo(row.id, "", row.table, nullptr, 0, AExpand_Combo::kEmptyEntry); break;
        case K::kPlainCombo:
        case K::kDay: AddComboBox(row.id); break;
        case K::kDate: AddDateEdit(row.id); break;
        case K::kDateDisplay: AddDateDisplay(row.id); break;
        case K::kCheck: AddCheckBox(row.id); break;
        }
        if (row.label != 0)
            AddStatic(row.label);
        if (row.position != 0)
            SetControlPosition(row.id, row.position);
    }
    SetControlPosition(spec.browser, 0);
    // The lending form starts in the monograph layout; a clear gives both the serial one.
    if (spec.lending)
        layout_ = "MN";
    // A change on the description or the service screen arms OK and Cancel.
    AddButtonLink(1, win::cmd::Ok, win::cmd::Cancel);
    AddButtonLink(2, win::cmd::Ok, win::cmd::Cancel);
}

RequestForm::~RequestForm() = default;

// An empty result means that there is no request selection. Callers rely on this: ShowListed and
// ShowSupplierScreen clear the form and UpdateSupplierButtons disables Add, so no null check is
// needed there.
std::string RequestForm::Library() const {
    const RequestSelection* s = GetRequestSelection();
    return s != nullptr ? s->Library() : std::string();
}
std::string RequestForm::Unit() const {
    const RequestSelection* s = GetRequestSelection();
    return s != nullptr ? s->Unit() : std::string();
}
std::string RequestForm::AdminLibrary() const {
    const RequestSelection* s = GetRequestSelection();
    return s != nullptr ? s->AdminLibrary() : std::string();
}

// Can run more than once, so the state on entry is taken before the base call and the set-up below
// happens the first time only. The subclasses repeat the same test, because their own set-up must
// also follow this one.
void RequestForm::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    SetControlScreen(spec_.browser, 0);
    for (const FieldRow& row : spec_.fields) {
        SetControlScreen(row.id, row.screen);
        if (row.label != 0)
            SetControlScreen(row.label, row.screen);
    }
    // The day list exists on the borrowing form alone; on the lending form the cast gives null and
    // the block is skipped. The blank entry comes first, so an entry's index equals its day: index
    // 0 is no day and index 31 is the 31st.
    if (auto* day = dynamic_cast<VorlaComboBox*>(Child(6729))) {
        day->AddEntry("", "");
        for (int d = 1; d <= 31; ++d) {
            const std::string text = std::to_string(d);
            day->AddEntry(text, text.c_str());
        }
        day->SetCurSel(0);
    }
    SetUpdateAddTexts(win::cmd::Ok);
    OpenOnScreen(FirstScreen());
    // The form stays disabled until ShowListed turns it on for a request.
    SetFormEnabled(0);
}

// The tab is selected before OnScreenChanged runs, because LayoutBibliographicScreen asks the tab
// control for the current screen and does nothing unless it is 1. In the other order, opening
// screen 1 would leave the fields of both layouts as they were.
void RequestForm::OpenOnScreen(int screen) {
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(screen);
    ShowScreen(screen);
    OnScreenChanged(screen);
}

// Restarts the timer that belongs to this form's side. It does nothing when the main frame is not
// the interlibrary one or has no tabs.
void RequestForm::RestartStatusRefresh() {
    if (auto* frame = dynamic_cast<InterlibraryMainFrame*>(GetMainFrame()))
        if (InterlibraryTabCtrl* tabs = frame->GetTabs())
            tabs->StartTimer(spec_.lending ? InterlibraryTabCtrl::kLendTimer : InterlibraryTabCtrl::kBorrowTimer, 1);
}

// The frame around a server call: old bubble gone, wait shown, call made, wait ended, error shown.
// The callback has finished before this returns, so the lambdas may capture locals by reference.
// The result is the server's status, with 0 for success; callers test it and need not report the
// error again.
int RequestForm::Call(const std::function<void(RequestResult&)>& call, bool showError) {
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    call(out);
    EndServerWait();
    if (out.status != 0 && showError)
        ShowRequestError(this, out, true);
    return out.status;
}

// Fills the list with placeholder lines first and then loads the page of the selected line, since
// a line's key can be read only once its page is there. If no line is selected, the first one is,
// so the selection handlers that follow have a line to work on unless the list is empty.
void RequestForm::SetUpList(AListBox& list, const requests::ServiceListRequest& request, long selected) {
    search::ShowLoadedList(list, request, search::ListFill::kPlaceholders, selected);
    if (list.GetCurSel() < 0 && list.LineCount() > 0)
        list.SetCurSel(0);
    if (list.GetCurSel() >= 0)
        search::LoadPlaceholderPages(this, list, {list.GetCurSel()});
}

// Returns 1 when the request is on screen and 0 when the form was cleared instead. The request is
// kept in shown_ before anything can fail, so that Cancel can fetch it again after an error. A
// different number resets reported92_, which lets the warning appear for the new request.
int RequestForm::ShowListed(const ListedRequest& request) {
    SetFormEnabled(1);
    if (request.number != shown_.number)
        reported92_ = false;
    shown_ = request;
    shownOnce_ = true;
    SetRecordMode(1);
    const std::string library = Library();
    if (library.empty() || Unit().empty() || request.number == 0) {
        ClearForm();
        return 0;
    }
    // The code lists are tied to the library, so they get it before ShowFields selects codes in
    // them.
    for (const FieldRow& row : spec_.fields) {
        if (row.kind == K::kCombo || row.kind == K::kMonth)
            if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(row.id)))
                combo->SetListSource(nullptr, library.c_str());
        if (row.kind == K::kCodeEdit)
            if (auto* edit = dynamic_cast<AExpandEdit*>(Child(row.id)))
                edit->SetExpandParams("", library.c_str());
    }
    // Filling the controls would otherwise count as a change by the user and arm OK and Cancel.
    // The links are armed again at the end, once the fields and lists have their values.
    SetButtonLinksEnabled(0);
    auto& get = C0872Request::Instance();
    RequestResult result;
    HideBubbleMessage();
    BeginServerWait();
    get.Get(result, library, request.number, std::string(spec_.lending ? kLending : kBorrowing));
    EndServerWait();
    // This status is why the fetch does not go through Call, which would report it every time. For
    // example, request 501 answers 92 and the warning appears; selecting 501 again clears the form
    // silently; selecting 502 resets the flag and may warn anew.
    if (result.status == 92) {
        // The same request's warning once: selecting it again does not repeat it.
        if (!reported92_)
            ShowRequestError(this, result, true);
        reported92_ = true;
        ClearForm();
        return 0;
    }
    reported92_ = false;
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        ClearForm();
        return 0;
    }
    // The request object is shared, so the record is taken into own_ and the form works from that.
    // The page text is set after TakeBody; OnOK likewise puts it back after the same call.
    own_.TakeBody(get.GetRecord());
    own_.display = get.ReplyText();
    layout_ = own_.secondFormatCode.empty() ? std::string("MN") : own_.secondFormatCode;
    // The lists are loaded before any control is filled. If the load fails, the form is cleared as
    // a whole and never shows the fields of a request beside the lists of another.
    if (!LoadLists()) {
        ClearForm();
        return 0;
    }
    ShowModeText(1);
    ShowFields();
    ShowLists();
    ShowAltText1(win::cmd::Ok);
    ArmButtonLinks();
    return 1;
}

// Turns a control's state into text in one form for all kinds, so ShowFields and ReadFields can
// compare values as strings. A date comes back as its number in digits, a check box as "Y" or "N",
// and a display date as empty because it is not read back. A missing control also gives an empty
// string.
std::string RequestForm::ControlValue(const FieldRow& row) {
    win::Window* control = Child(row.id);
    if (control == nullptr)
        return {};
    switch (row.kind) {
    case K::kEdit:
    case K::kShown:
    case K::kMail:
    case K::kCodeEdit: return control->Text();
    case K::kCombo:
    case K::kMonth:
        if (auto* combo = dynamic_cast<AExpand_Combo*>(control))
            return combo->SelectedCode();
        return {};
    case K::kPlainCombo:
    case K::kDay:
        if (auto* combo = dynamic_cast<VorlaComboBox*>(control)) {
            // Zeroed first, so the text is a valid empty string even if the combo writes nothing.
            char buffer[64] = {};
            combo->GetSelectedCode(buffer, sizeof buffer);
            return buffer;
        }
        return {};
    case K::kDate:
        if (auto* date = dynamic_cast<ADateEdit*>(control))
            return std::to_string(date->GetDateNumber());
        return {};
    case K::kDateDisplay: return {};
    case K::kCheck:
        if (auto* box = dynamic_cast<win::Button*>(control))
            return box->GetCheck() == 1 ? "Y" : "N";
        return {};
    }
    return {};
}

// The reverse of ControlValue, taking its value from own_. A row normally has either a text or a
// number member; the one it lacks counts as empty or 0 here, so neither null pointer is followed.
void RequestForm::SetControlValue(const FieldRow& row) {
    win::Window* control = Child(row.id);
    if (control == nullptr)
        return;
    std::string text = row.text != nullptr ? own_.*(row.text) : std::string();
    // Fields the record keeps raw carry their trailing blanks; the controls show the text.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    const long number = row.number != nullptr ? own_.*(row.number) : 0;
    switch (row.kind) {
    case K::kEdit:
    case K::kShown:
    case K::kMail:
    case K::kCodeEdit: control->SetText(text); break;
    case K::kCombo:
        if (auto* combo = dynamic_cast<AExpand_Combo*>(control)) {
            // The media list for the record's format; a list held already is not asked
            // for again (a cleared form shows the same one each time).
            if (row.id == 6629)
                combo->UseListSource(own_.formatCode.c_str(), Library().c_str());
            combo->SelectCode(text);
        }
        break;
    case K::kMonth:
        if (auto* combo = dynamic_cast<AExpand_Combo*>(control))
            combo->SelectCode(TwoDigits(number));
        break;
    case K::kPlainCombo:
    case K::kDay:
        if (auto* combo = dynamic_cast<VorlaComboBox*>(control)) {
            // The combo reports the code of its selected entry, so the search has to select each
            // entry in turn, and the final SetCurSel settles the result. Day 7 becomes "7" and is
            // found at index 7. Day 0 becomes an empty code and matches the blank entry at index
            // 0. A number not in the list, such as 45, also ends at index 0.
            const std::string code = number > 0 ? std::to_string(number) : std::string();
            int index = 0;
            for (int i = 0; i < combo->GetCount(); ++i) {
                char buffer[16] = {};
                combo->SetCurSel(i);
                combo->GetSelectedCode(buffer, sizeof buffer);
                if (code == buffer) {
                    index = i;
                    break;
                }
            }
            combo->SetCurSel(index);
        }
        break;
    case K::kDate:
        if (auto* date = dynamic_cast<ADateEdit*>(control)) {
            // Zero and negative numbers mean no date and leave the field empty. The display date
            // below follows the same rule.
            const long value = number;
            if (value > 0)
                date->SetDateField(value);
            else
                date->SetDate("");
        }
        break;
    case K::kDateDisplay:
        if (auto* date = dynamic_cast<ADateDisplay*>(control)) {
            if (number > 0)
                date->SetDateNumber(number);
            else
                date->SetDateText("");
        }
        break;
    case K::kCheck:
        if (auto* box = dynamic_cast<win::Button*>(control))
            box->SetCheck(text == "Y" ? 1 : 0);
        break;
    }
}

// The layout comes first, then the page, then the values. Each value is read back from its control
// right after it is set, because the control may not hold exactly what the record does. A blank
// flag, for instance, shows as an unchecked box and is remembered as "N"; when ReadFields later
// finds "N" again, it leaves the blank in the record.
void RequestForm::ShowFields() {
    LayoutBibliographicScreen();
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(spec_.browser)))
        browser->SetHtmlText(own_.display);
    shownValues_.clear();
    for (const FieldRow& row : spec_.fields) {
        SetControlValue(row);
        shownValues_[row.id] = ControlValue(row);
    }
}

// Writes only what differs from the snapshot made by ShowFields, so the record passed in must
// already hold the request's other values; OnOK copies own_ into it first. Edited texts are cut to
// the row's length. Months, days and dates are turned back into numbers: "03" becomes 3, and an
// empty choice becomes 0.
void RequestForm::ReadFields(C0872Record& record) {
    for (const FieldRow& row : spec_.fields) {
        if (!row.readBack)
            continue;
        const std::string value = ControlValue(row);
        // A field the user left as shown keeps its bytes: a longer stored text, a
        // code the list lacks, a blank flag.
        if (auto it = shownValues_.find(row.id); it != shownValues_.end() && it->second == value)
            continue;
        switch (row.kind) {
        case K::kEdit:
        case K::kMail:
        case K::kCodeEdit: record.*(row.text) = CutTo(value, row.length); break;
        case K::kCombo: record.*(row.text) = value; break;
        case K::kMonth:
        case K::kDay:
        case K::kPlainCombo: record.*(row.number) = std::atol(value.c_str()); break;
        case K::kDate: record.*(row.number) = std::atol(value.c_str()); break;
        case K::kCheck: record.*(row.text) = value; break;
        case K::kShown:
        case K::kDateDisplay: break;
        }
    }
}

// Acts only while screen 1 is the current tab; otherwise showing a field here would lay it over
// another screen. Rows marked kAlways are left to the normal screen switch. "SE" gives the serial
// layout, and any other code, an empty one included, gives the monograph one. The kIssue row looks
// at the protocol alone: it is hidden for "ISO" and "DANZG" in both layouts.
void RequestForm::LayoutBibliographicScreen() {
    AScreenTabCtrl* tabs = ScreenTabs();
    if (tabs == nullptr || tabs->GetCurSel() != 1)
        return;
    const bool serial = layout_ == "SE";
    const bool issue = shown_.protocol != "ISO" && shown_.protocol != "DANZG";
    for (const FieldRow& row : spec_.fields) {
        bool show = true;
        switch (row.set) {
        case S::kAlways: continue;
        case S::kMonograph: show = !serial; break;
        case S::kSerial: show = serial; break;
        case S::kIssue: show = issue; break;
        }
        // A label id of 0 means the row has no label, and an id without a window is skipped.
        for (int id : {row.id, row.label})
            if (win::Window* w = id != 0 ? Child(id) : nullptr)
                w->Show(show);
    }
}

// Takes the layout from the combo and leaves own_ alone; the new format reaches the record through
// ReadFields on OK. On the borrowing form the media list depends on the format, so it is given its
// new source first and the record's medium is selected in it afterwards.
void RequestForm::OnFormatChanged() {
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(spec_.formatCombo)))
        layout_ = combo->SelectedCode();
    if (!spec_.lending)
        if (auto* media = dynamic_cast<AExpand_Combo*>(Child(6629))) {
            media->SetListSource(layout_.c_str(), Library().c_str());
            media->SelectCode(own_.requestedMedium);
        }
    LayoutBibliographicScreen();
}

win::LResult RequestForm::OnScreenMessage(win::WParam screen, win::LParam) {
    return OnScreenChanged(static_cast<int>(screen));
}

// OK and Cancel belong to the two editing screens, 1 and 2, and are hidden on the page, supplier,
// item and message screens. A negative screen number is ignored and gives 0. The layout runs here
// because it can act only once the tab is the current one.
int RequestForm::OnScreenChanged(int screen) {
    if (screen < 0)
        return 0;
    const bool edit = screen == 1 || screen == 2;
    if (screen == 1)
        LayoutBibliographicScreen();
    // The lending form keeps the buttons' state on the description screen.
    if (!(spec_.lending && screen == 1))
        for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel)})
            if (win::Window* w = Child(id))
                w->Show(edit);
    SyncButtonLink(screen);
    return 1;
}

// The subclasses handle their own ids first and pass the rest on to this method, which in turn
// passes what it does not know to the base view.
bool RequestForm::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == win::cmd::Ok && code == win::notify::Clicked) {
        OnOK();
        return true;
    }
    if (id == win::cmd::Cancel && code == win::notify::Clicked) {
        OnCancel();
        return true;
    }
    if (id == spec_.formatCombo && code == win::notify::ComboSelChange) {
        OnFormatChanged();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void RequestForm::ReloadList() {
    if (list_ != nullptr)
        list_->ReloadAtRequest(shown_.number);
}

// Sends the whole record, not just the changes. The test on the record mode and request number
// stops a send when no request is loaded, as after ClearForm. On success the form is not redrawn
// here; the list is reloaded at the request instead.
void RequestForm::OnOK() {
    if (!search::ControlUsable(*this, win::cmd::Ok))
        return;
    HideBubbleMessage();
    if (RecordMode() != 1 || own_.requestNumber == 0)
        return;
    // This form's own record goes out, whatever another view fetched since.
    auto& request = C0872Request::Instance();
    request.GetRecord().TakeBody(own_);
    // Has to follow TakeBody: ReadFields skips unchanged fields, and those must already have this
    // form's values and not the ones of a request fetched elsewhere.
    ReadFields(request.GetRecord());
    RequestResult result;
    BeginServerWait();
    request.Replace(result, Library(), shown_.number);
    ShowServerMessage(this, result);
    EndServerWait();
    // The rejected record, edits included, becomes own_, and ShowFields takes a new snapshot of
    // it. The user's other changes therefore survive: they count as unchanged on the next OK, but
    // own_ already carries them. The page text is saved around TakeBody, and the cursor goes to
    // the field the server named.
    if (result.status == requests::kStatusFieldError) {
        const std::string display = own_.display;
        own_.TakeBody(request.GetRecord());
        own_.display = display;
        ShowFields();
        GoPosition(result.errorNumber, result.errorText);
        return;
    }
    // With any other error own_ and the snapshot stay as they were and the edits remain in the
    // controls, so pressing OK again sends the same changes.
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    ReloadList();
}

// Drops the edits by fetching the request from the server again, not by restoring the controls
// from own_. If no request has been shown yet, the list is reloaded at number 0 instead.
void RequestForm::OnCancel() {
    if (!search::ControlUsable(*this, win::cmd::Cancel))
        return;
    if (shownOnce_ && shown_.number != 0) {
        ShowListed(shown_);
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 1);
    } else if (list_ != nullptr) {
        list_->ReloadAtRequest(0);
    }
}

// own_ and layout_ are emptied before ShowFields, which draws from both, and the form is disabled
// last. ClearLists is the subclass's part. The shared request is reset as well; another form is
// not harmed by this when it saves, because OnOK sends the form's own copy.
void RequestForm::ClearForm() {
    ShowModeText(0);
    own_.TakeBody(C0872Record{});
    C0872Request::Instance().Reset();
    layout_ = "SE";
    ShowFields();
    ClearLists();
    ShowAltText1(win::cmd::Ok);
    SetFormEnabled(0);
}

// --- Borrowing ----------------------------------------------------------------------------------

std::function<int(win::Window*, long)>& BorRequestListExpand::AddSupplierRunner() {
    // A hook held in a function-local static and returned by reference, so that other code can
    // assign the dialog to run. While it is empty the Add button stays disabled and OnAdd returns
    // at once. A runner reports a completed change by returning 1. ModifySupplierRunner works the
    // same way for Modify.
    static std::function<int(win::Window*, long)> runner;
    return runner;
}
std::function<int(win::Window*, long, const BorrowingDetailLine&)>& BorRequestListExpand::ModifySupplierRunner() {
    static std::function<int(win::Window*, long, const BorrowingDetailLine&)> runner;
    return runner;
}

BorRequestListExpand::BorRequestListExpand()
    : RequestForm(BorrowingFormSpec()),
      suppliers_(std::make_unique<C0867Request>()),
      messages_(std::make_unique<C0873Request>()) {
    AddListBox(kSuppliers);
    AddListBox(kMessages);
    for (int id : {kModify, kAdd, kRearrange, kDelete, kUnfilled, kDismiss}) AddButton(id);
}

BorRequestListExpand::~BorRequestListExpand() = default;

void BorRequestListExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    RequestForm::OnInitialUpdate();
    if (!first) {
        RestartStatusRefresh();
        return;
    }
    for (int id : {kSuppliers, kModify, kAdd, kRearrange, kDelete, kUnfilled}) SetControlScreen(id, 3);
    for (int id : {kMessages, kDismiss}) SetControlScreen(id, 4);
    // The lists receive plain pointers; the request objects remain owned by the form's unique_ptr
    // members.
    if (auto* list = dynamic_cast<AListBox*>(Child(kSuppliers)))
        list->SetOwnerData(suppliers_.get());
    if (auto* list = dynamic_cast<AListBox*>(Child(kMessages)))
        list->SetOwnerData(messages_.get());
    // Repeated although the base class has already opened the first screen: at that time the
    // supplier and message controls had not yet been assigned to screens 3 and 4.
    OpenOnScreen(FirstScreen());
}

// The request's page (the HTML view) and the lists take the form's size; without them
// the view keeps no size and the request's first screen shows nothing.
void BorRequestListExpand::AddToResizer() {
    for (int id : {int(kTabs), int(kBrowser), int(kSuppliers), int(kMessages)}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), int(kAdd), int(kModify), int(kDelete), int(kRearrange),
                   int(kUnfilled), int(kDismiss)})
        Resizer().AddControl(Child(id), 6, id);
}

// The suppliers are essential, so their failure makes ShowListed clear the form. A failure of the
// messages is reported by Call but does not stop the request from being shown.
bool BorRequestListExpand::LoadLists() {
    const std::string library = Library();
    suppliers_->SetFilter(library, shown_.number);
    if (Call([&](RequestResult& out) { suppliers_->FetchPage(out, 0, 0); }) != 0)
        return false;
    messages_->SetFilter(library, shown_.number, "", "MSG", std::string(kBorrowing));
    Call([&](RequestResult& out) { messages_->FetchPage(out, 0, 0); });
    return true;
}

// The copied supplier is forgotten first, because its index refers to the lines about to be
// replaced. The selection handlers are called directly after each fill, so the parsed line and the
// buttons match the new selection.
void BorRequestListExpand::ShowLists() {
    copiedIndex_ = -1;
    copied_ = {};
    if (auto* list = dynamic_cast<AListBox*>(Child(kSuppliers)))
        SetUpList(*list, *suppliers_, suppliers_->SelectedPosition());
    OnSupplierSelected();
    if (auto* list = dynamic_cast<AListBox*>(Child(kMessages)))
        SetUpList(*list, *messages_, messages_->SelectedPosition());
    OnMessageSelected();
}

// Once the lines are gone the selection handlers find no key, which empties supplier_ and message_
// and disables the buttons that need a line.
void BorRequestListExpand::ClearLists() {
    suppliers_->Reset();
    messages_->Reset();
    copiedIndex_ = -1;
    copied_ = {};
    for (int id : {kSuppliers, kMessages})
        if (auto* list = dynamic_cast<AListBox*>(Child(id)))
            list->FreeLines();
    OnSupplierSelected();
    OnMessageSelected();
}

void BorRequestListExpand::ShowSupplierScreen() {
    if (Library().empty() || Unit().empty() || shown_.number == 0) {
        ClearForm();
        return;
    }
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(3);
    ShowScreen(3);
}

bool BorRequestListExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kSuppliers && code == win::notify::ListSelChange) {
        OnSupplierSelected();
        return true;
    }
    if (id == kMessages && code == win::notify::ListSelChange) {
        OnMessageSelected();
        return true;
    }
    if (code == win::notify::Clicked || code == 0) {
        switch (id) {
        case kAdd: OnAdd(); return true;
        case kModify: OnModify(); return true;
        case kDelete: OnDelete(); return true;
        case kRearrange: OnRearrange(); return true;
        case kUnfilled: OnUnfilled(); return true;
        case kDismiss: OnDismiss(); return true;
        case kCopy: OnCopy(); return true;
        case kPasteAbove: OnPaste(true); return true;
        case kPasteBelow: OnPaste(false); return true;
        default: break;
        }
    }
    return RequestForm::OnCommand(id, code, control, result);
}

namespace {
// The selected line is the one shown: its page is read before its key.
void LoadSelected(win::Window* owner, AListBox* list) {
    if (list != nullptr && search::IsPlaceholderSelected(*list, list->GetCurSel()))
        search::LoadPlaceholderPages(owner, *list, {list->GetCurSel()});
}
}  // namespace

// supplier_ is emptied before the key is read, so with no selection or an empty line its text0
// stays empty. Delete, Rearrange and Unfilled test exactly that before they call the server.
void BorRequestListExpand::OnSupplierSelected() {
    supplier_ = {};
    auto* list = dynamic_cast<AListBox*>(Child(kSuppliers));
    LoadSelected(this, list);
    if (list != nullptr) {
        const int index = list->GetCurSel();
        const std::string key = search::LineKeyText(*list, index);
        if (!key.empty())
            ParseBorrowingDetailLine(supplier_, key.c_str());
    }
    UpdateSupplierButtons();
}

void BorRequestListExpand::UpdateSupplierButtons() {
    auto* list = dynamic_cast<AListBox*>(Child(kSuppliers));
    const bool valid = list != nullptr && list->LineCount() > 0 && list->GetCurSel() >= 0 &&
                       !list->IsEmptyLine(list->GetCurSel());
    // The fetched record's status is used when there is one, since it is newer than the status the
    // list line brought along; the line's status serves when the record has none.
    const std::string& status = own_.requestStatus.empty() ? shown_.status : own_.requestStatus;
    const std::string& sup = supplier_.text38;
    const bool present = !Library().empty() && !Unit().empty() && shown_.number != 0;
    // Add depends on the request and not on the selected line, so it works with an empty supplier
    // list too. The other buttons need a real line.
    search::EnableChild(*this, kAdd,
                        present && CodeIn("NEW WAP RTY UNF LOF LOW EXP NEM", status) &&
                            static_cast<bool>(AddSupplierRunner()));
    search::EnableChild(*this, kModify, valid && static_cast<bool>(ModifySupplierRunner()));
    // A supplier status is accepted either by the list or by its first letter: "EST" is not listed
    // but begins with E, so Delete is allowed. The empty test guards the access to the first
    // character.
    search::EnableChild(*this, kDelete,
                        valid && (CodeIn("NEW PND EXP NTS CA UNF", sup) || (!sup.empty() && sup[0] == 'E')));
    search::EnableChild(*this, kRearrange, valid && ReorderAllowed());
    search::EnableChild(*this, kUnfilled,
                        valid && supplier_.text41 != "ISO" && supplier_.text41 != "DANZG" &&
                            CodeIn("SV WSP CRP HPL RTY EST LCR", sup));
    // Comes last because it overrides all the decisions above for a closed request.
    if (Closed())
        for (int id : {kAdd, kModify, kDelete, kRearrange, kUnfilled}) search::EnableChild(*this, id, false);
}

// Moving a supplier needs at least two lines, a request still in status WAP and a selected
// supplier whose own status is not one of the five listed. Rearrange, Copy and Paste all go
// through this test.
bool BorRequestListExpand::ReorderAllowed() {
    auto* list = dynamic_cast<AListBox*>(Child(kSuppliers));
    const std::string& status = own_.requestStatus.empty() ? shown_.status : own_.requestStatus;
    return list != nullptr && list->LineCount() > 1 && list->GetCurSel() >= 0 && status == "WAP" &&
           !supplier_.text0.empty() && !CodeIn("UNF EXP NTS CA SV", supplier_.text38);
}

bool BorRequestListExpand::CopyAllowed() { return ReorderAllowed(); }

bool BorRequestListExpand::PasteAllowed(bool above) {
    auto* list = dynamic_cast<AListBox*>(Child(kSuppliers));
    if (!ReorderAllowed() || copiedIndex_ < 0 || list == nullptr)
        return false;
    const int selected = list->GetCurSel();
    // A paste that would leave the order as it is is refused.
    return selected != copiedIndex_ && selected != (above ? copiedIndex_ + 1 : copiedIndex_ - 1);
}

// Fetches the suppliers again and selects the one whose number29 equals target_, so the callers
// set target_ first. The value is used once and then put back to -1. If the fetch fails, the whole
// form is cleared. The server's total is clamped to the range from 0 to kMaxLines before it is
// narrowed to int.
void BorRequestListExpand::ReloadSuppliers() {
    if (Call([&](RequestResult& out) { suppliers_->FetchPage(out, 0, 0); }) != 0) {
        ClearForm();
        return;
    }
    auto* list = dynamic_cast<AListBox*>(Child(kSuppliers));
    if (list == nullptr)
        return;
    list->ResetEmptyLines(static_cast<int>(std::clamp<long>(suppliers_->Total(), 0, AListBox::kMaxLines)), true);
    const long target = target_;
    target_ = -1;
    search::PositionOnKey(this, *list, [&](std::string_view key) {
        BorrowingDetailLine line;
        ParseBorrowingDetailLine(line, std::string(key).c_str());
        return line.number29 == target;
    });
    OnSupplierSelected();
}

void BorRequestListExpand::OnAdd() {
    if (!search::ControlUsable(*this, kAdd) || !AddSupplierRunner())
        return;
    if (AddSupplierRunner()(this, shown_.number) == 1)
        ReloadList();
}

void BorRequestListExpand::OnModify() {
    if (!search::ControlUsable(*this, kModify) || !ModifySupplierRunner())
        return;
    // The number is noted before the dialog runs, so the same supplier is selected again after the
    // reload.
    target_ = supplier_.number29;
    if (ModifySupplierRunner()(this, shown_.number, supplier_) == 1)
        ReloadSuppliers();
}

void BorRequestListExpand::OnDelete() {
    if (!search::ControlUsable(*this, kDelete) || supplier_.text0.empty())
        return;
    if (ShowMessage(this, "ConfirmSuppDelete", "") != 1)
        return;
    if (Call([&](RequestResult& out) {
            requests::C0868Request::Instance().Delete(out, Library(), shown_.number, supplier_.number29,
                                                      supplier_.text0);
        }) == 0)
        ReloadList();
}

// The position is read only after the dialog closed with OK. The server's reply holds the
// supplier's sequence number after the move, and that one becomes the target, because the number
// in supplier_ dates from before the move.
void BorRequestListExpand::OnRearrange() {
    if (!search::ControlUsable(*this, kRearrange) || supplier_.text0.empty())
        return;
    long position = 0;
    RearrangeDlg dialog(this, supplier_.number29, position);
    if (dialog.DoModal() != win::cmd::Ok)
        return;
    auto& request = requests::C0868Request::Instance();
    if (Call([&](RequestResult& out) {
            request.RearrangeTo(out, Library(), shown_.number, supplier_.number29, position);
        }) != 0)
        return;
    target_ = request.GetRecord().sequence;
    ReloadSuppliers();
}

void BorRequestListExpand::OnUnfilled() {
    if (!search::ControlUsable(*this, kUnfilled) || supplier_.text0.empty())
        return;
    if (Call([&](RequestResult& out) {
            requests::C0868Request::Instance().Unf(out, Library(), shown_.number, supplier_.number29);
        }) == 0)
        ReloadList();
}

const win::MessageMap& BorRequestListExpand::ClassMessageMap() {
    static const win::MessageMap map{&RequestForm::ClassMessageMap(),
                                     {win::MapMessage(win::msg::RButtonDown, &BorRequestListExpand::OnRightButton)}};
    return map;
}

// The low word of the parameter is x and the high word is y, both as signed 16-bit values. The
// casts matter for points left of or above the client area: 0xFFF6 must become -10 and not 65526.
// The point is converted because the menu is placed in screen coordinates.
win::LResult BorRequestListExpand::OnRightButton(win::WParam, win::LParam point) {
    const win::Point at{static_cast<std::int16_t>(win::LowWord(static_cast<std::uintptr_t>(point))),
                        static_cast<std::int16_t>(win::HighWord(static_cast<std::uintptr_t>(point)))};
    OnSupplierRightButton(ClientToScreen(at));
    return 0;
}

// The menu gets the three permissions in the order copy, paste above, paste below, and its answer
// is carried out here. OnCopy and OnPaste check their own conditions again, as they can also be
// reached through OnCommand.
void BorRequestListExpand::OnSupplierRightButton(win::Point screen) {
    auto* list = dynamic_cast<AListBox*>(Child(kSuppliers));
    if (list == nullptr)
        return;
    const int command = RunRearrangeMenu(*this, *list, list->LineCount(), list->GetCurSel(), screen,
                                         {CopyAllowed(), PasteAllowed(true), PasteAllowed(false)});
    if (command == kCopy)
        OnCopy();
    else if (command == kPasteAbove || command == kPasteBelow)
        OnPaste(command == kPasteAbove);
}

// Keeps both the parsed line, which the server call needs, and its index, which PasteAllowed
// compares with the selection.
void BorRequestListExpand::OnCopy() {
    if (!CopyAllowed())
        return;
    auto* list = dynamic_cast<AListBox*>(Child(kSuppliers));
    copied_ = supplier_;
    copiedIndex_ = list != nullptr ? list->GetCurSel() : -1;
}

void BorRequestListExpand::OnPaste(bool above) {
    if (!PasteAllowed(above))
        return;
    // The copy is moved to a local and cleared before the server call, so it can be pasted once,
    // even if the call fails. Its index would no longer fit after the reload anyway. The selected
    // supplier_ is the anchor, and the flag says whether the copied one goes above or below it.
    const BorrowingDetailLine copied = copied_;
    copied_ = {};
    copiedIndex_ = -1;
    auto& request = requests::C0868Request::Instance();
    if (Call([&](RequestResult& out) {
            request.Rearrange(out, Library(), copied.number20, copied.number29, supplier_.number29, above);
        }) != 0)
        return;
    target_ = request.GetRecord().sequence;
    ReloadSuppliers();
}

// One button serves both directions: its caption is "Activate" when the message's text17 is "A"
// and "Dismiss" otherwise, also when no message is selected. OnDismiss chooses its sub-function by
// the same test, so the two must be changed together.
void BorRequestListExpand::OnMessageSelected() {
    message_ = {};
    auto* list = dynamic_cast<AListBox*>(Child(kMessages));
    LoadSelected(this, list);
    const int index = list != nullptr ? list->GetCurSel() : -1;
    const std::string key = list != nullptr ? search::LineKeyText(*list, index) : std::string();
    if (!key.empty())
        ParseRequestMessageLine(message_, key.c_str());
    const bool valid = !key.empty() && !Closed();
    search::EnableChild(*this, kDismiss, valid);
    if (win::Window* button = Child(kDismiss))
        if (TextTable* table = GetTextTable())
            button->SetText(
                table->GetControlText(Name(), "Btn", message_.text17 == "A" ? "Activate" : "Dismiss", ""));
}

void BorRequestListExpand::OnDismiss() {
    if (!search::ControlUsable(*this, kDismiss) || message_.number0 == 0)
        return;
    const std::string sub = message_.text17 == "A" ? "ACTIVATE" : "DISMISS";
    if (Call([&](RequestResult& out) {
            messages_->Execute(out, Library(), shown_.number, message_.number0, sub, std::string(kBorrowing));
        }) != 0)
        return;
    // Execute ran on the same request object, so the filter is set again before the page is
    // fetched. The result of this fetch is not tested; an error is shown by Call and the request
    // list is reloaded either way.
    messages_->SetFilter(Library(), shown_.number, "", "MSG", std::string(kBorrowing));
    Call([&](RequestResult& out) { messages_->FetchPage(out, 0, 0); });
    ReloadList();
}

// --- Lending ------------------------------------------------------------------------------------

std::function<int(win::Window*, long, long, const std::string&)>& LendRequestListExpand::HoldRunner() {
    // Unlike the supplier runners, this hook starts with a dialog in place. Assigning an empty
    // function disables Hold, both in OnItemSelected and in OnHold.
    static std::function<int(win::Window*, long, long, const std::string&)> runner = &RunItemCreateHold;
    return runner;
}

LendRequestListExpand::LendRequestListExpand()
    : RequestForm(LendingFormSpec()),
      messages_(std::make_unique<C0873Request>()),
      items_(std::make_unique<C0883Request>()) {
    AddGroupBox(kSupplyGroup);
    AddListBox(kItems);
    AddCheckBox(kFilter);
    AddStatic(kSortLabel);
    AddExpandCombo(kSort, "", "LEND-ITEM-SORT-TYPE", nullptr, 0, AExpand_Combo::kNoFirstEntry);
    for (int id : {kHold, kDeHold, kPushPelvo, kPrint, kDismiss}) AddButton(id);
    AddListBox(kMessages);
}

LendRequestListExpand::~LendRequestListExpand() = default;

void LendRequestListExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    RequestForm::OnInitialUpdate();
    if (!first) {
        RestartStatusRefresh();
        return;
    }
    SetControlScreen(kSupplyGroup, 2);
    for (int id : {kItems, kFilter, kSortLabel, kSort, kHold, kDeHold, kPushPelvo, kPrint}) SetControlScreen(id, 3);
    for (int id : {kMessages, kDismiss}) SetControlScreen(id, 4);
    if (auto* list = dynamic_cast<AListBox*>(Child(kItems)))
        list->SetOwnerData(items_.get());
    if (auto* list = dynamic_cast<AListBox*>(Child(kMessages)))
        list->SetOwnerData(messages_.get());
    // The filter starts switched on. LoadLists reads this box before its first fetch, so the box
    // and not filter_ decides how the items are first listed.
    if (auto* box = dynamic_cast<win::Button*>(Child(kFilter)))
        box->SetCheck(1);
    OpenOnScreen(FirstScreen());
}

// As the borrowing form; the item list's filter and sort stand above the list and keep
// their place (following the bottom edge they would fall into the growing list).
void LendRequestListExpand::AddToResizer() {
    for (int id : {int(kTabs), int(kBrowser), int(kItems), int(kMessages)}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), int(kHold), int(kDeHold), int(kPushPelvo), int(kPrint),
                   int(kDismiss)})
        Resizer().AddControl(Child(id), 6, id);
    for (int id : {int(kFilter), int(kSortLabel), int(kSort)}) Resizer().AddControl(Child(id), 5, id);
}

// Returns 0 when the request can be shown, which includes status 98: that message is displayed,
// the items are emptied and the caller goes on. Going through Call would hand 98 back as a
// failure, and ShowListed would then clear the form. The sort list gets its library before its
// selected code is read.
int LendRequestListExpand::FetchItems() {
    std::string sort;
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSort))) {
        combo->SetListSource(nullptr, Library().c_str());
        sort = combo->SelectedCode();
    }
    items_->SetFilter(Library(), filter_, sort, shown_.number);
    RequestResult result;
    HideBubbleMessage();
    BeginServerWait();
    items_->FetchPage(result, 0, 0);
    EndServerWait();
    if (result.status == 98) {
        // No local items: the request is shown without them.
        ShowRequestError(this, result, true);
        items_->Reset();
        if (auto* list = dynamic_cast<AListBox*>(Child(kItems)))
            list->FreeLines();
        return 0;
    }
    if (result.status != 0)
        ShowRequestError(this, result, true);
    return result.status;
}

// Here the messages are the essential part, while on the borrowing form they are optional. The
// filter box is read before FetchItems, which uses filter_ and not the control.
bool LendRequestListExpand::LoadLists() {
    messages_->SetFilter(Library(), shown_.number, "", "MSG", std::string(kLending));
    if (Call([&](RequestResult& out) { messages_->FetchPage(out, 0, 0); }) != 0)
        return false;
    if (auto* box = dynamic_cast<win::Button*>(Child(kFilter)))
        filter_ = box->GetCheck() == 1 ? 1 : 0;
    return FetchItems() == 0;
}

void LendRequestListExpand::ShowLists() {
    if (auto* list = dynamic_cast<AListBox*>(Child(kMessages)))
        SetUpList(*list, *messages_, messages_->SelectedPosition());
    OnMessageSelected();
    if (auto* box = dynamic_cast<win::Button*>(Child(kFilter)))
        box->SetCheck(filter_ == 1 ? 1 : 0);
    if (auto* list = dynamic_cast<AListBox*>(Child(kItems))) {
        // With no items there is no page to load, so the lines are just removed. OnItemSelected
        // still runs afterwards and disables the item buttons.
        if (items_->Total() > 0)
            SetUpList(*list, *items_, items_->SelectedPosition());
        else
            list->FreeLines();
    }
    OnItemSelected();
}

void LendRequestListExpand::ClearLists() {
    messages_->Reset();
    items_->Reset();
    for (int id : {kItems, kMessages})
        if (auto* list = dynamic_cast<AListBox*>(Child(id)))
            list->FreeLines();
    OnItemSelected();
    OnMessageSelected();
}

bool LendRequestListExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kItems && code == win::notify::ListSelChange) {
        OnItemSelected();
        return true;
    }
    if (id == kMessages && code == win::notify::ListSelChange) {
        OnMessageSelected();
        return true;
    }
    // A new sort order means a new fetch, as the sorting is part of the request's filter. If the
    // fetch fails, the old lines stay on screen beside the error.
    if (id == kSort && code == win::notify::ComboSelChange) {
        if (FetchItems() == 0)
            ShowLists();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kHold: OnHold(); return true;
        case kDeHold: OnDeHold(); return true;
        case kPushPelvo: OnPushPelvo(); return true;
        case kPrint: OnPrintItems(); return true;
        case kFilter: OnFilter(); return true;
        case kDismiss: OnDismiss(); return true;
        default: break;
        }
    }
    return RequestForm::OnCommand(id, code, control, result);
}

void LendRequestListExpand::OnItemSelected() {
    item_ = {};
    auto* list = dynamic_cast<AListBox*>(Child(kItems));
    LoadSelected(this, list);
    const int index = list != nullptr ? list->GetCurSel() : -1;
    const std::string key = list != nullptr ? search::LineKeyText(*list, index) : std::string();
    if (!key.empty())
        ParseLendingDetailLine(item_, key.c_str());
    const bool valid = !key.empty() && !Closed();
    for (int id : {kHold, kPushPelvo, kPrint}) search::EnableChild(*this, id, valid);
    // A nonzero number59 marks an item that already has a hold, so Hold and the button that
    // removes it are not enabled together. For a valid line with number59 at 0, Hold is on and
    // removal off; with 17 it is the reverse. The lines below take Hold away again after the loop
    // has enabled it, so their order matters.
    const bool held = item_.number59 != 0;
    search::EnableChild(*this, kDeHold, valid && held);
    if (held)
        search::EnableChild(*this, kHold, false);
    if (!HoldRunner())
        search::EnableChild(*this, kHold, false);
}

void LendRequestListExpand::OnMessageSelected() {
    message_ = {};
    auto* list = dynamic_cast<AListBox*>(Child(kMessages));
    LoadSelected(this, list);
    const int index = list != nullptr ? list->GetCurSel() : -1;
    const std::string key = list != nullptr ? search::LineKeyText(*list, index) : std::string();
    if (!key.empty())
        ParseRequestMessageLine(message_, key.c_str());
    search::EnableChild(*this, kDismiss, !key.empty() && !Closed());
    if (win::Window* button = Child(kDismiss))
        if (TextTable* table = GetTextTable())
            button->SetText(
                table->GetControlText(Name(), "Btn", message_.text17 == "A" ? "Activate" : "Dismiss", ""));
}

void LendRequestListExpand::OnHold() {
    if (!search::ControlUsable(*this, kHold) || !HoldRunner())
        return;
    // The item comes from the selected line, but the patron comes from the record of the item
    // request. The runner's result is not used: the list is reloaded whether or not a hold was
    // made.
    HoldRunner()(this, item_.number0, item_.number9, items_->GetRecord().patronId);
    ReloadList();
}

void LendRequestListExpand::OnDeHold() {
    if (!search::ControlUsable(*this, kDeHold))
        return;
    if (Call([&](RequestResult& out) {
            // The button is enabled only for a line with a nonzero number59, so there is a hold
            // number to pass on here.
            pelvo::C0421Request::Instance().Delete(out, AdminLibrary(), pelvo::C0421Request::kKindA, item_.number0,
                                                   item_.number9, item_.number59, false, "");
        }) == 0)
        ReloadList();
}

void LendRequestListExpand::OnPushPelvo() {
    if (!search::ControlUsable(*this, kPushPelvo))
        return;
    DeskPushAdmRecord(this, AdminLibrary(), item_.number0, item_.number9);
}

void LendRequestListExpand::OnPrintItems() {
    if (!search::ControlUsable(*this, kPrint))
        return;
    // Printing takes two steps: the server prepares the list with the current filter, and the file
    // it names is then printed. If the first step fails, Call has shown the error and nothing is
    // printed.
    const auto params = DeskPrintout("LendItemList");
    if (Call([&](RequestResult& out) { items_->Print(out, Library(), shown_.number, filter_, params); }) != 0)
        return;
    DeskPrint(Library(), items_->PrintFile());
}

// The new setting is stored even when no request is shown; the fetch is then skipped, and
// LoadLists reads the box again for the next request.
void LendRequestListExpand::OnFilter() {
    if (auto* box = dynamic_cast<win::Button*>(Child(kFilter)))
        filter_ = box->GetCheck() == 1 ? 1 : 0;
    if (shown_.number == 0)
        return;
    if (FetchItems() == 0)
        ShowLists();
}

// Works as on the borrowing form, but passes kLending, which has to be the same in the command and
// in the filter of the fetch that follows.
void LendRequestListExpand::OnDismiss() {
    if (!search::ControlUsable(*this, kDismiss) || message_.number0 == 0)
        return;
    const std::string sub = message_.text17 == "A" ? "ACTIVATE" : "DISMISS";
    if (Call([&](RequestResult& out) {
            messages_->Execute(out, Library(), shown_.number, message_.number0, sub, std::string(kLending));
        }) != 0)
        return;
    messages_->SetFilter(Library(), shown_.number, "", "MSG", std::string(kLending));
    Call([&](RequestResult& out) { messages_->FetchPage(out, 0, 0); });
    ReloadList();
}

}  // namespace vorla::norrel
