/*
 * Fills three form views from shared server request objects and carries out the actions on
 * incoming messages. The list code gives RequestMessageView its lines; a change of selection then
 * sets its key and passes the request number to the expanded view, which fetches two HTML displays
 * for it. The request objects are single instances, so a reply is read right after its call and
 * record values left by earlier use are cleared before a message is sent. A nonzero status is
 * shown to the user before the method gives up. Dismissing or answering ends in Finish, which
 * empties the list and returns the focus to the desk's navigation tree.
 */
#include "norrel/partners/RequestViews.h"

#include <algorithm>

#include "core/BusyIndicator.h"
#include "core/ClientPush.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/ATabBrowser.h"
#include "norrel/partners/ActionDialogs.h"
#include "norrel/partners/InterlibraryDesk.h"
#include "norrel/partners/requests/MessageServices.h"
#include "norrel/partners/requests/RequestOperations.h"
#include "norrel/partners/requests/RequestSets.h"
#include "platform/win/Controls.h"
#include "requests/InterlibraryLoanServices.h"

namespace vorla::norrel {

namespace win = vorla::win;
using requests::RequestResult;

namespace {

// Null both when the form has no such control and when the control is of another class, so callers
// test the result before use.
ATabBrowser* PaneOf(win::Window& form, int id) {
    return dynamic_cast<ATabBrowser*>(form.Child(id));
}

void EmptyPane(win::Window& form, int id) {
    if (ATabBrowser* pane = PaneOf(form, id))
        pane->ClearPages();
}

}  // namespace

// --- RequestInfo ----------------------------------------------------------------------------------

RequestInfo::RequestInfo() : ABaseFormView("RequestInfo", (RegisterPartnerTemplates(), kTemplate)) {
    // The comma expression in the base initialiser calls RegisterPartnerTemplates first and then
    // yields kTemplate, so the templates are registered before the base constructor runs.
    AddTabCtrl(kTabs, 1);
    AddTabBrowser(kPane);
    AddButton(kPushCat);
}

// Names the base class's map as well as its own command. The map is a function-local static, built
// once on the first call.
const win::MessageMap& RequestInfo::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapCommand(kPushCat, &RequestInfo::OnPushCat)}};
    return map;
}

// The length returned is that of the cut text, plus one: a side that fits, such as "LEND", gives
// 5.
int RequestInfo::SetSide(const std::string& side) {
    side_ = side.substr(0, kKindWidth);
    return static_cast<int>(side_.size()) + 1;
}

void RequestInfo::OnInitialUpdate() {
    // Read before the base call, because the base may change the state and a first call could then
    // not be told from a repeated one.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    // Puts the recorded controls on screen 0, so the one tab of this form shows them together.
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
}

void RequestInfo::AddToResizer() {
    for (int id : {kTabs, kPane}) Resizer().AddControl(Child(id), 15, id);
    Resizer().AddControl(Child(kPushCat), 6, kPushCat);
}

void RequestInfo::Empty() {
    EmptyPane(*this, kPane);
    SetFormEnabled(0);
}

// The form is enabled first; the paths that return 0 go through Empty, which disables it again.
int RequestInfo::ShowRequest(const std::string& library, long number) {
    SetFormEnabled(1);
    // Without a library or a number the server is not asked, and library_ and number_ keep the
    // request shown before.
    if (library.empty() || number == 0) {
        Empty();
        return 0;
    }
    // Kept before the call: after a failed display PushCat still names this request.
    library_ = library.substr(0, 5);
    number_ = number;
    HideBubbleMessage();
    auto& request = C0872Request::Instance();
    RequestResult result;
    BeginServerWait();
    request.Get(result, library_, number_, side_);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        Empty();
        return 0;
    }
    if (ATabBrowser* pane = PaneOf(*this, kPane))
        pane->SetHtmlText(request.ReplyText());
    return 1;
}

void RequestInfo::OnPushCat() {
    // The handler tests the button itself, so a command that arrives while the button is inactive
    // does nothing.
    if (!ButtonActive(*this, kPushCat) || library_.empty() || number_ == 0)
        return;
    PushRecordToCatalog(this, library_, number_, false);
}

// --- RequestMessageView ---------------------------------------------------------------------------

RequestMessageView::RequestMessageView()
    : ABaseFormView("MessageView", (RegisterPartnerTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList);
    for (int id : {kSelect, kSelectAll, kDismiss, kMessage}) AddButton(id);
}

const win::MessageMap& RequestMessageView::ClassMessageMap() {
    using V = RequestMessageView;
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {
                                         win::MapCommand(kSelect, &V::OnSelect),
                                         win::MapCommand(kSelectAll, &V::OnSelectAll),
                                         win::MapCommand(kDismiss, &V::OnDismiss),
                                         win::MapCommand(kMessage, &V::OnMessage),
                                     }};
    return map;
}

// The list's selection change is taken here by its notification code; other commands go on to the
// base class.
bool RequestMessageView::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelChange();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Only stores the code. The list on screen stays as it is until RefreshForm asks the server with
// the new code.
int RequestMessageView::SetListCode(const std::string& code) {
    listCode_ = code;
    return static_cast<int>(listCode_.size()) + 1;
}

// Side 1 is lending and any other value counts as borrowing, the same test that the server calls
// and the desk calls below use.
std::string RequestMessageView::SideText() const {
    return std::string(side_ == 1 ? kLending : kBorrowing);
}

void RequestMessageView::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
}

void RequestMessageView::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {kSelect, kSelectAll, kDismiss, kMessage}) Resizer().AddControl(Child(id), 6, id);
}

// OnSelChange must come after the lines are freed: it then finds no line, blanks key_, disables
// the buttons and hands request number 0 to the detail view, which empties itself.
void RequestMessageView::ClearView() {
    if (auto* list = dynamic_cast<AListBox*>(Child(kList)))
        list->FreeLines();
    OnSelChange();
    SetFormEnabled(0);
}

void RequestMessageView::RefreshForm() {
    SetFormEnabled(1);
    const std::string library = DeskLibrary();
    // The unit is only tested for being set; the request itself takes the library and the list
    // code.
    if (library.empty() || DeskUnit().empty() || listCode_.empty()) {
        ClearView();
        return;
    }
    EnableControl(kSelect, true);
    HideBubbleMessage();
    auto& request = C0878Request::Instance();
    RequestResult result;
    BeginServerWait();
    if (side_ == 1)
        request.Lend(result, library, listCode_);
    else
        request.Borrow(result, library, listCode_);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        ClearView();
        return;
    }
    auto* list = dynamic_cast<AListBox*>(Child(kList));
    if (list == nullptr)
        return;
    list->FreeLines();
    // The first text is the header format and the rest are lines: three texts give a header and
    // two lines. A reply with only the header leaves an empty list, and no text at all leaves the
    // header as it was.
    const auto& lines = request.Entries().Texts();
    if (!lines.empty()) {
        list->SetHeaderFormat(lines.front());
        for (std::size_t i = 1; i < lines.size(); ++i) list->AddLine(lines[i]);
    }
    // The first line is selected so that its request shows at once. Windows sends no selection
    // notification for a change made by code, so OnSelChange is called by hand; it also runs for
    // an empty list, to disable the buttons.
    if (list->LineCount() > 0)
        list->SetSel(0, true);
    OnSelChange();
}

// Reads the selection from the list box and parses the line texts again on each call, so the keys
// cannot lag behind the list. A line without text is skipped, which can leave fewer keys than
// selected lines.
RequestMessageView::Selected RequestMessageView::SelectedKeys() {
    Selected selected;
    auto* list = dynamic_cast<AListBox*>(Child(kList));
    if (list == nullptr)
        return selected;
    for (int index : list->GetSelItems()) {
        std::string line;
        if (list->GetLineText(line, index) <= 0)
            continue;
        MessageListKey key;
        ParseMessageKeyLine(key, line.c_str());
        selected.keys.push_back(key);
    }
    return selected;
}

// Sorts pointers, so the caller's keys keep their order. With sort texts B, A, B and numbers 7, 9,
// 7 the sorted numbers are 9, 7, 7 and the result is 9, 7.
std::vector<long> RequestMessageView::Collect(const std::vector<MessageListKey>& keys, bool messages) {
    std::vector<const MessageListKey*> ordered;
    for (const MessageListKey& key : keys) ordered.push_back(&key);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const MessageListKey* a, const MessageListKey* b) { return a->text20 < b->text20; });
    std::vector<long> numbers;
    for (const MessageListKey* key : ordered) {
        const long number = messages ? key->number0 : key->number9;
        // Several messages can belong to one request, so a request number may come up more than
        // once; the first place in the sorted order counts.
        if (std::find(numbers.begin(), numbers.end(), number) == numbers.end())
            numbers.push_back(number);
    }
    return numbers;
}

// key_ holds a message only while exactly one line is selected. With none or several it is blank,
// and the detail view is emptied through the request number 0.
void RequestMessageView::OnSelChange() {
    auto* list = dynamic_cast<AListBox*>(Child(kList));
    const bool empty = list == nullptr || list->LineCount() == 0;
    const Selected selected = SelectedKeys();
    if (!empty && selected.keys.size() == 1)
        key_ = selected.keys.front();
    else
        key_ = {};
    // These three depend on the list having lines, not on a selection, so the handlers look at the
    // selection themselves.
    for (int id : {kSelect, kSelectAll, kDismiss}) EnableControl(id, !empty);
    // Only a partner's free message can be answered with one.
    const bool answerable = !empty && selected.keys.size() == 1 && key_.text18 == (side_ == 1 ? "19" : "20");
    EnableControl(kMessage, answerable);
    if (detail_ != nullptr)
        detail_->ShowRequest(DeskLibrary(), key_.number9, SideText());
}

void RequestMessageView::OnSelect() {
    if (!ButtonActive(*this, kSelect))
        return;
    InterlibraryDesk* desk = GetInterlibraryDesk();
    const Selected selected = SelectedKeys();
    if (desk == nullptr || selected.keys.empty())
        return;
    // One message opens its request as a set, with both the request number and the message number;
    // several open a list that carries request numbers only.
    if (selected.keys.size() == 1) {
        const MessageListKey& key = selected.keys.front();
        if (side_ == 1)
            desk->ShowLendingRequestSet("MSLEND", key.text18, key.number9, key.number0);
        else
            desk->ShowBorrowingRequestSet("MSBORROW", key.text18, key.number9, key.number0);
        return;
    }
    const std::vector<long> numbers = Collect(selected.keys, false);
    // One type code goes with the whole list, taken from the selected line lowest in the list.
    const std::string& type = selected.keys.back().text18;
    if (side_ == 1)
        desk->ShowLendingRequestList("MGLEND", type, numbers);
    else
        desk->ShowBorrowingRequestList("MGBORROW", type, numbers);
}

void RequestMessageView::OnSelectAll() {
    if (!ButtonActive(*this, kSelectAll))
        return;
    // Index -1 selects all lines of a multiple-selection list box. OnSelChange then brings key_
    // and the buttons up to date before OnSelect reads the selection; a list of one line takes the
    // single-message way there.
    if (auto* list = dynamic_cast<AListBox*>(Child(kList)))
        list->SetSel(-1, true);
    OnSelChange();
    OnSelect();
}

// The list is emptied, not fetched again; the next RefreshForm fills it.
void RequestMessageView::Finish() {
    ClearView();
    if (InterlibraryDesk* desk = GetInterlibraryDesk())
        desk->FocusNavigationTree();
}

void RequestMessageView::OnDismiss() {
    if (!ButtonActive(*this, kDismiss))
        return;
    const Selected selected = SelectedKeys();
    RequestResult result;
    // A single message is dismissed by request and message number together, several by their
    // message numbers alone, which is why Collect is called with true.
    if (selected.keys.size() == 1) {
        const MessageListKey& key = selected.keys.front();
        BeginServerWait();
        C0873Request::Instance().Execute(result, DeskLibrary(), key.number9, key.number0, "DISMISS",
                                         SideText());
        EndServerWait();
    } else if (selected.keys.size() > 1) {
        // More numbers than the set request holds are refused by it, unsent, and shown.
        BeginServerWait();
        C0862Request::Instance().Ds(result, DeskLibrary(), Collect(selected.keys, true));
        EndServerWait();
    }
    if (result.status != 0) {
        // The list and its selection stay after an error, so the user can try again.
        ShowRequestError(this, result, true);
        return;
    }
    Finish();
}

void RequestMessageView::OnMessage() {
    if (!ButtonActive(*this, kMessage))
        return;
    const Selected selected = SelectedKeys();
    if (selected.keys.size() != 1 || selected.keys.front().number0 == 0)
        return;
    // Taken before the dialog opens, so the answer and the dismissal after it concern the same
    // message.
    const MessageListKey key = selected.keys.front();
    // The dialog holds both strings by reference and writes them only on OK; any other way out
    // returns without sending.
    std::string note, flag = "Y";
    MessageNoteDlg dialog(this, note, flag);
    if (dialog.DoModal() != win::cmd::Ok)
        return;
    const std::string library = DeskLibrary();
    RequestResult result;
    BeginServerWait();
    if (side_ == 1) {
        auto& message = C0879Request::Instance();
        message.Reset();
        message.ExecutePrint(result, library, key.number9, note, "", DeskPrintout("LendMessage"), "MSG");
    } else {
        // The message sends the record as left: an earlier supplier operation's
        // values must not go with it.
        auto& message = requests::C0868Request::Instance();
        message.ClearRecord();
        message.ExecuteWithPrintout(result, library, key.number9, note, "", DeskPrintout("BorMsg"), "MSG");
    }
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    // The answer has already gone out here, so an error from this step concerns only the
    // dismissal.
    if (flag == "Y") {
        BeginServerWait();
        C0873Request::Instance().Execute(result, library, key.number9, key.number0, "DISMISS", SideText());
        EndServerWait();
        if (result.status != 0) {
            ShowRequestError(this, result, true);
            return;
        }
    }
    Finish();
}

// --- RequestMessageViewExp ------------------------------------------------------------------------

RequestMessageViewExp::RequestMessageViewExp()
    : ABaseFormView("MessageViewExpand", (RegisterPartnerTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 2);
    AddTabBrowser(kMessagePane);
    AddTabBrowser(kRequestPane);
}

void RequestMessageViewExp::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    // The tab control is on every screen, while each pane has a screen of its own: the first tab
    // shows the message, the second the request.
    SetControlScreen(kTabs, form_screen::kEvery);
    SetControlScreen(kMessagePane, 0);
    SetControlScreen(kRequestPane, 1);
    // The current tab again, so that its pane shows.
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(std::max(tabs->GetCurSel(), 0));
}

void RequestMessageViewExp::AddToResizer() {
    for (int id : {kTabs, kMessagePane, kRequestPane}) Resizer().AddControl(Child(id), 15, id);
}

void RequestMessageViewExp::Empty() {
    EmptyPane(*this, kMessagePane);
    EmptyPane(*this, kRequestPane);
    SetFormEnabled(0);
}

// RequestMessageView calls this on each change of selection, with number 0 when there is no single
// message to show.
int RequestMessageViewExp::ShowRequest(const std::string& library, long number, const std::string& side) {
    SetFormEnabled(1);
    if (library.empty() || number == 0) {
        Empty();
        return 0;
    }
    HideBubbleMessage();
    auto& request = C0872Request::Instance();
    auto& page = C0882Request::Instance();
    RequestResult result;
    BeginServerWait();
    request.Get(result, library, number, side);
    // A failed first display is shown once; the second is not asked for.
    if (result.status == 0)
        page.Execute(result, library, number, side);
    EndServerWait();
    // The panes are filled only after both calls succeeded and are both emptied otherwise, so they
    // cannot show two different requests. The replies sit in separate request objects, so the
    // second call leaves the first text intact.
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        Empty();
        return 0;
    }
    if (ATabBrowser* pane = PaneOf(*this, kRequestPane))
        pane->SetHtmlText(request.ReplyText());
    if (ATabBrowser* pane = PaneOf(*this, kMessagePane))
        pane->SetHtmlText(page.ReplyText());
    return 1;
}

// --- MessageNoteDlg -------------------------------------------------------------------------------

MessageNoteDlg::MessageNoteDlg(win::Window* parent, std::string& note, std::string& flag)
    : ABaseDialog(parent, "MsgDlg", (RegisterPartnerTemplates(), kTemplate)), note_(note), flag_(flag) {
    AddStatic(6430);
    AddEdit(kNote, static_cast<int>(kNoteLength));
    AddCheckBox(kDismiss);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), int(win::cmd::Help)}) AddButton(id);
}

bool MessageNoteDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    // Dismissing is preset. UpdateOk then sets the OK button for the note as it stands, which is
    // disabled while the note is empty.
    if (auto* box = dynamic_cast<win::Button*>(Child(kDismiss)))
        box->SetCheck(1);
    UpdateOk();
    return r;
}

bool MessageNoteDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kNote && code == win::notify::EditChange) {
        UpdateOk();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void MessageNoteDlg::UpdateOk() {
    win::Window* note = Child(kNote);
    if (win::Window* ok = Child(win::cmd::Ok))
        ok->Enable(note != nullptr && !note->Text().empty());
}

void MessageNoteDlg::OnOK() {
    if (!ButtonActive(*this, win::cmd::Ok))
        return;
    if (win::Window* note = Child(kNote)) {
        std::string text = note->Text();
        // The edit gets the same limit at construction; the cut here holds the bound for the
        // caller in any case, so 350 characters become 300.
        if (text.size() > kNoteLength)
            text.resize(kNoteLength);
        note_ = std::move(text);
    }
    auto* box = dynamic_cast<win::Button*>(Child(kDismiss));
    // "Y" only for a box that exists and is checked; the caller dismisses the message on exactly
    // that value.
    flag_.assign(1, box != nullptr && box->GetCheck() == 1 ? 'Y' : 'N');
    EndDialog(win::cmd::Ok);
}

}  // namespace vorla::norrel
