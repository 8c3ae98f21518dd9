/*
 * Lets the user pick an order, a prediction pattern or a pattern template and writes the result
 * through the caller's pointers before closing with Ok. The order dialog asks the server when OK
 * is pressed and may pass on to the order index list. The two pattern dialogs run their first
 * request in the constructor and report through the status pointer whether they should still be
 * shown, so the caller reads the status before showing them. Request objects are shared single
 * instances, so replies needed later are copied into members, and OnInitDialog fills the list
 * boxes from those copies.
 */
#include "murek/orders/ChoiceDialogs.h"

#include "acquisitions/OrderIndex.h"
#include "acquisitions/requests/OrderLookupRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientListLineParsers.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "forms/fields/TextConversions.h"
#include "murek/orders/OrderList.h"
#include "murek/requests/PatternLinkRequests.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "search/ServerListRoad.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::RequestResult;

namespace {

// Any answer other than the Yes button counts as a refusal.
bool Yes(int answer) { return answer == win::cmd::Yes; }

// Fills a list box from a reply's lines: the first is the column format.
void FillList(AListBox& list, const std::vector<std::string>& lines) {
    // The old lines go first, so an empty reply leaves an empty list and not the previous answer.
    list.FreeLines();
    if (lines.empty())
        return;
    list.SetHeaderFormat(lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i) list.AddLine(lines[i]);
}

// An index outside the list, including the -1 of no selection, gives an empty string, which the
// callers can pass straight to a parser.
std::string LineText(AListBox& list, int index) {
    std::string text;
    if (index >= 0 && index < list.LineCount())
        list.GetLineText(text, index);
    return text;
}

}  // namespace

// --- OrderNumberDialog ---------------------------------------------------------------------------

OrderNumberDialog::OrderNumberDialog(win::Window* parent, const std::string& library, long* documentNumber,
                                     long* orderSequence, bool hideIndexList, int cancelIsCancel)
    : ABaseDialog(parent, "OrderNumber", (RegisterOrderTemplates(), kTemplate)),
      library_(CutUtf8(library, 5)),
      documentNumber_(documentNumber),
      orderSequence_(orderSequence),
      hideIndexList_(hideIndexList),
      cancelIsCancel_(cancelIsCancel) {
    AddStatic(6020);
    AddExpandCombo(kIndexType, library_.c_str(), "MUREK_INDEX_TYPE", library_.c_str(), 1,
                   AExpand_Combo::kNoFirstEntry);
    AddStatic(6019);
    // The same limit of 35 is applied again when OnOK cuts the text for the request; the two
    // belong together.
    AddEdit(kIndexText, 35);
    AddBitmapButton(kIndexList);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddButton(9);
}

const win::MessageMap& OrderNumberDialog::ClassMessageMap() {
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(), {}};
    return map;
}

bool OrderNumberDialog::OnInitDialog() {
    const bool result = ABaseDialog::OnInitDialog();
    // This hides just the button. OnOK can still open the index list after the server finds no
    // entry or several.
    if (win::Window* list = Child(kIndexList))
        list->Show(!hideIndexList_);
    // The button changes its text but keeps its id, so it still runs as Cancel.
    if (cancelIsCancel_ == 0)
        if (TextTable* texts = GetTextTable())
            if (win::Window* cancel = Child(win::cmd::Cancel))
                cancel->SetText(texts->GetControlText("OrderNumber", "Btn", "Ignore", ""));
    // ON is also the type OnOK falls back to when the combo box is missing.
    if (auto* type = dynamic_cast<AExpand_Combo*>(Child(kIndexType)))
        type->SelectCode("ON");
    UpdateOk();
    return result;
}

// Blanks count as text here, since the test is for an empty string. OnOK relies on the button
// state set by this method and does not test the text again.
void OrderNumberDialog::UpdateOk() {
    const win::Window* text = Child(kIndexText);
    if (win::Window* ok = Child(win::cmd::Ok))
        ok->Enable(text != nullptr && !text->Text().empty());
}

bool OrderNumberDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kIndexText && code == win::notify::EditChange) {
        UpdateOk();
        return true;
    }
    if (id == kIndexList && code == win::notify::Clicked) {
        // Opened from the button, the index list gets no search block, unlike the calls from OnOK,
        // which pass the typed text along.
        OpenIndexList(nullptr);
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

// Hands over to the index list and, when an order was chosen there, closes this dialog as well.
// Any answer but 1 leaves this dialog open, so the user can change the text and try again.
void OrderNumberDialog::OpenIndexList(const OrderSearchBlock* block) {
    // Collected in locals first, so leaving the index list without a choice does not touch the
    // caller's numbers here.
    long document = 0, sequence = 0;
    if (ChooseOrderFromIndex(this, library_, document, sequence, nullptr, block) != 1)
        return;
    if (documentNumber_ != nullptr)
        *documentNumber_ = document;
    if (orderSequence_ != nullptr)
        *orderSequence_ = sequence;
    EndDialog(win::cmd::Ok);
}

// Looks the typed text up on the server and acts on the reply's flag: N offers the index list
// because nothing matched, M offers it because several entries matched, and any other value means
// one order, whose numbers are taken directly.
void OrderNumberDialog::OnOK() {
    const win::Window* ok = Child(win::cmd::Ok);
    // A disabled button stands for an empty text field, so no request leaves without something to
    // look for.
    if (ok == nullptr || !ok->IsEnabled())
        return;
    const std::string text = CutUtf8(Child(kIndexText) != nullptr ? Child(kIndexText)->Text() : "", 35);
    auto* combo = dynamic_cast<AExpand_Combo*>(Child(kIndexType));
    const std::string type = combo != nullptr ? CutUtf8(combo->SelectedCode(), 5) : std::string("ON");
    auto& request = C0505Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Execute(out, library_, type, text);
    EndServerWait();
    // The dialog stays open after a failed request, with the typed text still in place.
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (request.Flag() == "N") {
        if (!Yes(ShowMessageAnswer(this, "NoIndexEntry", "")))
            return;
        // Type and text travel on, so the index list is opened with what was typed. The last field
        // is N here and Y when several entries matched.
        const OrderSearchBlock block{"N", type, text, "N"};
        OpenIndexList(&block);
        return;
    }
    if (request.Flag() == "M") {
        if (!Yes(ShowMessageAnswer(this, "NoSingleIndexEntry", "")))
            return;
        // Zeroed before the list opens: if the user then leaves without choosing, the caller reads
        // 0 and 0. The branch for no match leaves the numbers as they were.
        if (documentNumber_ != nullptr)
            *documentNumber_ = 0;
        if (orderSequence_ != nullptr)
            *orderSequence_ = 0;
        const OrderSearchBlock block{"N", type, text, "Y"};
        OpenIndexList(&block);
        return;
    }
    if (documentNumber_ != nullptr)
        *documentNumber_ = request.DocumentNumber();
    if (orderSequence_ != nullptr)
        *orderSequence_ = request.OrderSequence();
    EndDialog(win::cmd::Ok);
}

// --- GetPatternLinkDialog ------------------------------------------------------------------------

PatternChoice ParsePatternChoice(std::string_view line) {
    // The line ABCDE000000042 splits into the code ABCDE from columns 0 to 4 and the number 42
    // from the nine columns after it.
    return {search::KeyText(line, 0, 5), search::KeyNumber(line, 5, 9)};
}

GetPatternLinkDialog::GetPatternLinkDialog(win::Window* parent, const std::string& library, long subscriptionDocument,
                                           long firstSubscription, long secondSubscription, bool check,
                                           std::string* code, long* number, int* status)
    : ABaseDialog(parent, "GetPatternLink", (RegisterOrderTemplates(), kTemplate)),
      code_(code),
      number_(number),
      status_(status) {
    // Set before the request so that the caller reads a defined value on every path; a failure or
    // a single candidate replaces it below.
    if (status_ != nullptr)
        *status_ = kShow;
    auto& request = C0343Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Subsc(out, library, check, subscriptionDocument, firstSubscription, secondSubscription);
    EndServerWait();
    // The error is shown on the parent because this dialog has no window yet. Returning here
    // registers no controls, so the dialog must not be shown with a nonzero status.
    if (out.status != 0) {
        ShowRequestError(parent, out, true);
        if (status_ != nullptr)
            *status_ = out.status;
        return;
    }
    Take(check, false);
}

// Same course as the constructor for one subscription, but it asks with All and tells Take that
// the whole library was searched, which allows the message about missing patterns.
GetPatternLinkDialog::GetPatternLinkDialog(win::Window* parent, const std::string& library, long subscriptionDocument,
                                           bool check, std::string* code, long* number, int* status)
    : ABaseDialog(parent, "GetPatternLink", (RegisterOrderTemplates(), kTemplate)),
      code_(code),
      number_(number),
      status_(status) {
    if (status_ != nullptr)
        *status_ = kShow;
    auto& request = C0343Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.All(out, library, check, subscriptionDocument);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(parent, out, true);
        if (status_ != nullptr)
            *status_ = out.status;
        return;
    }
    Take(check, true);
}

// Copies the reply into the dialog and decides whether a choice is needed at all. With a single
// candidate it fills the caller's values and sets kTaken without registering controls; otherwise
// it prepares the list.
void GetPatternLinkDialog::Take(bool check, bool library) {
    const auto& request = C0343Request::Instance();
    lines_ = request.Items().All();
    position_ = request.SelectPosition();
    if (request.SingleCandidate()) {
        // The one candidate as the reply returns it, not as its line's key reads.
        if (code_ != nullptr)
            *code_ = request.Library();
        if (number_ != nullptr)
            *number_ = request.DocumentNumber();
        if (status_ != nullptr)
            *status_ = kTaken;
        return;
    }
    // The first line is the column format, so fewer than two lines means no pattern. The message
    // informs and does not stop the dialog, which then opens with an empty list.
    if (library && check && lines_.size() < 2)
        ShowMessage(Parent(), "NoPatternBeforeLevelX", "");
    Register();
}

void GetPatternLinkDialog::Register() {
    AddListBox(kList);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddButton(9);
}

// The cast is unchecked and needs kList to be registered, which happens in Register. Do not call
// this on a dialog whose status is not kShow.
AListBox& GetPatternLinkDialog::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

bool GetPatternLinkDialog::OnInitDialog() {
    const bool result = ABaseDialog::OnInitDialog();
    AListBox& list = List();
    FillList(list, lines_);
    const int count = list.LineCount();
    // The server counts from 1 and the list from 0: position 3 of 5 selects index 2, while 0 or 7
    // falls back to the first line.
    const int at = position_ > 0 && position_ <= count ? static_cast<int>(position_) - 1 : 0;
    if (count > 0)
        list.SetCurSel(at);
    if (win::Window* ok = Child(win::cmd::Ok))
        ok->Enable(list.GetCurSel() >= 0);
    return result;
}

bool GetPatternLinkDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        if (win::Window* ok = Child(win::cmd::Ok))
            ok->Enable(List().GetCurSel() >= 0);
        return true;
    }
    // OnOK tests the selection itself, so a double click needs no check here.
    if (id == kList && code == win::notify::ListDblClick) {
        OnOK();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void GetPatternLinkDialog::OnOK() {
    AListBox& list = List();
    const int index = list.GetCurSel();
    if (index < 0)
        return;
    // Here both values are read from the line's key columns, while Take uses the fields of the
    // reply.
    const PatternChoice choice = ParsePatternChoice(LineText(list, index));
    if (code_ != nullptr)
        *code_ = choice.code;
    if (number_ != nullptr)
        *number_ = choice.number;
    EndDialog(win::cmd::Ok);
}

// --- GetPatternTemplateDialog --------------------------------------------------------------------

TemplateChoice ParseTemplateChoice(std::string_view line) {
    // The text starts at column 9, after the code and the length. A line of 12 characters has room
    // for 3: length 3 is kept, length 4 clears the text. Lines under 9 characters are tested
    // before the subtraction, because an unsigned size would wrap to a huge number.
    TemplateLine parsed;
    // The parser wants a terminated string, which a string_view does not promise, hence the copy.
    const std::string text(line);
    ParseTemplateLine(parsed, text.c_str());
    TemplateChoice choice{search::KeyText(line, 0, 5), parsed.text};
    // A length that runs past the line names text the server did not send.
    if (parsed.length < 0 || line.size() < 9 || static_cast<std::size_t>(parsed.length) > line.size() - 9)
        choice.text.clear();
    return choice;
}

// Fetches the template groups at once; the files of a group follow when it is selected. A kind
// other than 1 is treated as captions.
GetPatternTemplateDialog::GetPatternTemplateDialog(win::Window* parent, const std::string& library, int kind,
                                                   std::string* code, std::string* text, int* status)
    : ABaseDialog(parent, "GetPatternTemplate", (RegisterOrderTemplates(), kTemplate)),
      library_(library),
      kind_(kind == 1 ? "LVLX" : "CAPT"),
      code_(code),
      text_(text),
      status_(status) {
    if (status_ != nullptr)
        *status_ = 0;
    AddListBox(kGroups);
    AddListBox(kFiles);
    AddStatic(kSeparator);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddButton(9);
    auto& request = C0344Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.List(out, library);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(parent, out, true);
        if (status_ != nullptr)
            *status_ = out.status;
        return;
    }
    // Copied because OnGroupChanged sends FileList through the same request instance and reads its
    // answer from Items() too.
    groups_ = request.Items().All();
}

AListBox& GetPatternTemplateDialog::Groups() { return static_cast<AListBox&>(*GetControl(kGroups, BDLG_ALISTBOX)); }
AListBox& GetPatternTemplateDialog::Files() { return static_cast<AListBox&>(*GetControl(kFiles, BDLG_ALISTBOX)); }

bool GetPatternTemplateDialog::OnInitDialog() {
    Resizer().AddControl(Child(kGroups), 1 | 2 | 4, kGroups);
    Resizer().AddControl(Child(kFiles), 1 | 2 | 4, kFiles);
    Resizer().AddControl(Child(kSeparator), 2 | 4 | 8, kSeparator);
    Resizer().AddControl(Child(win::cmd::Ok), 2 | 4, win::cmd::Ok);
    Resizer().AddControl(Child(win::cmd::Cancel), 2 | 8, win::cmd::Cancel);
    Resizer().AddControl(Child(9), 2 | 8, 9);
    const bool result = ABaseDialog::OnInitDialog();
    // Never narrower than Cancel and a hundred pixels, never lower than three buttons.
    if (const win::Window* cancel = Child(win::cmd::Cancel)) {
        const win::Rect button = cancel->WindowRect();
        // A Cancel button of 80 by 25 pixels gives a minimum of 180 by 85.
        win::SetMinimumTrackSize(*this, {button.Width() + 100, 3 * button.Height() + 10});
    }
    if (win::Window* ok = Child(win::cmd::Ok))
        ok->Enable(false);
    FillList(Groups(), groups_);
    if (Groups().LineCount() > 0)
        Groups().SetCurSel(0);
    // Called directly to load the files of the line just selected; with no groups it leaves the
    // file list empty and OK disabled.
    OnGroupChanged();
    return result;
}

bool GetPatternTemplateDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kGroups && code == win::notify::ListSelChange) {
        OnGroupChanged();
        return true;
    }
    if (id == kGroups && code == win::notify::ListDblClick) {
        OnOK();
        return true;
    }
    if (id == kFiles && code == win::notify::ListSelChange) {
        OnFileChanged();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

// Reloads the files for the selected group. OK is switched off before the server call, and each
// way out passes through OnFileChanged, which brings chosen_ and OK back in line with the file
// list.
void GetPatternTemplateDialog::OnGroupChanged() {
    if (win::Window* ok = Child(win::cmd::Ok))
        ok->Enable(false);
    AListBox& files = Files();
    const int index = Groups().GetCurSel();
    if (index < 0) {
        files.FreeLines();
        OnFileChanged();
        return;
    }
    auto& request = C0344Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.FileList(out, library_, kind_, C0344Request::GroupKey(LineText(Groups(), index)));
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        // The files of the previous group must go, or one of them could be taken while another
        // group is selected.
        files.FreeLines();
        OnFileChanged();
        return;
    }
    FillList(files, request.Items().All());
    if (files.LineCount() > 0)
        files.SetCurSel(0);
    OnFileChanged();
}

// Keeps chosen_ equal to the selected file line, or empty without one. OnOK hands out chosen_
// without reading the list again, so code that changes the file list has to call this afterwards.
void GetPatternTemplateDialog::OnFileChanged() {
    AListBox& files = Files();
    const int index = files.GetCurSel();
    chosen_ = index >= 0 ? ParseTemplateChoice(LineText(files, index)) : TemplateChoice{};
    if (win::Window* ok = Child(win::cmd::Ok))
        ok->Enable(index >= 0);
}

void GetPatternTemplateDialog::OnOK() {
    const win::Window* ok = Child(win::cmd::Ok);
    // A double click on a group comes here without passing the button, so its state is checked
    // again.
    if (ok == nullptr || !ok->IsEnabled() || !ok->IsVisible())
        return;
    if (code_ != nullptr)
        *code_ = chosen_.code;
    if (text_ != nullptr)
        *text_ = chosen_.text;
    EndDialog(win::cmd::Ok);
}

}  // namespace vorla::murek
