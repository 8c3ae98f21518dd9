// The pick list of a library's users.
#include "picklists/UserListDlg.h"

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/PromptDialogs.h"
#include "forms/VorlaEdit.h"
#include "picklists/KeyWordsListDlg.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "picklists/PickListText.h"
#include "platform/win/Controls.h"
#include "requests/PatronLookupServices.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::requests::C0107Request;
using vorla::requests::RequestResult;

namespace {
// The full width of a list line, 12 + 255 + 100 + 50. It has to change together with the columns
// in ParseUserListLine.
constexpr int kLineWidth = 417;
// Used both as the limit of the start field and as the cut in OnStartPoint.
constexpr std::size_t kStartKeyLength = 2000;

// Takes a setting only if it is exactly one character long. An empty value or one like "10" gives
// the fallback, so callers can compare with single letters.
std::string OneLetterSetting(std::string_view key, std::string_view fallback) {
    std::string value;
    ::ReadSetting("UserList", key, fallback, value, 64, 1, 1);
    return value.size() == 1 ? value : std::string(fallback);
}
}  // namespace

// Cuts a line at fixed columns: the ID at 0, the barcode at 12, the name at 267 (12 + 255) and the
// fourth field at 367 (267 + 100). The paging code also passes an empty text when it has no
// boundary line, and relies on empty fields coming back.
UserListLine ParseUserListLine(std::string_view text) {
    using picklists::Field;
    return {Field(text, 0, 12), Field(text, 12, 255), Field(text, 267, 100), Field(text, 367, 50)};
}

// OK and Cancel are missing here because they are handled by overriding OnOK and OnCancel. The two
// notices for more lines come from the list itself and lead to the paging.
const win::MessageMap& UserListDlg::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            // The framework's radios report a click as a value taken.
            win::MapControl(win::notify::ValueTaken, kUserListById, &UserListDlg::OnById),
            win::MapControl(win::notify::ValueTaken, kUserListByName, &UserListDlg::OnByName),
            win::MapControl(win::notify::ValueTaken, kUserListByBarcode, &UserListDlg::OnByBarcode),
            win::MapControl(win::notify::ValueTaken, kUserListFilter, &UserListDlg::OnFilter),
            win::MapCommand(kUserListKeyWords, &UserListDlg::OnKeyWords),
            win::MapCommand(kUserListNewPatron, &UserListDlg::OnNewPatron),
            win::MapControl(win::notify::ValueTaken, kUserListStart, &UserListDlg::OnStartPoint),
            win::MapControl(kListWantsMoreAfter, kUserList, &UserListDlg::OnMoreAfter),
            win::MapControl(kListWantsMoreBefore, kUserList, &UserListDlg::OnMoreBefore),
            win::MapControl(win::notify::ListDblClick, kUserList, &UserListDlg::OnDoubleClick),
        }};
    return map;
}

// Fetches the first page before any control is added, so that a failure can be reported without
// the dialog appearing. OnInitDialog later shows this page from the request and does not ask
// again. The strings behind the pointers in args must outlive the dialog.
UserListDlg::UserListDlg(win::Window* parent, const UserListArgs& args, int& failure)
    : ABaseDialog(parent, args.remote ? "RemoteUserList" : "UserList",
                  (RegisterPickListTemplates(), kUserListTemplate)),
      args_(args) {
    failure = 0;
    // The setting for borrowers counts only where the user can see the filter and undo it. The
    // argument borrowersOnly below applies in any case.
    if (args_.filterOffered) {
        const std::string only = OneLetterSetting("BorrowersOnly", "N");
        if (only == "Y" || only == "y") type_ = 'B';
    }
    if (args_.borrowersOnly) type_ = 'B';
    // An order this list does not know is taken as name order: without a first page the
    // dialog would show whatever list the request still holds, maybe another library's.
    const std::string filterType = OneLetterSetting("FilterType", "0");
    RequestResult out;
    vorla::BeginServerWait();
    // The remote list ignores both the stored order and the start values.
    if (args_.remote) {
        out = Browse(Key::Name, "", true);
    } else if (filterType == "1") {
        // A null start value becomes an empty key, the same key OnOrder uses to begin a list
        // afresh. The same goes for barcode and name below.
        out = Browse(Key::Id, args_.startId != nullptr ? *args_.startId : std::string(), true);
    } else if (filterType == "2") {
        out = Browse(Key::Barcode, args_.startBarcode != nullptr ? *args_.startBarcode : std::string(), true);
    } else {
        out = Browse(Key::Name, args_.startName != nullptr ? *args_.startName : std::string(), true);
    }
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(parent, out, true);
        failure = out.status;
        // Leaves the dialog without controls and without paging_, so it must not be run;
        // RunUserList checks for this.
        return;
    }
    AddCheckBox(kUserListFilter);
    AddGroupBox(kUserListSortFrame);
    AddRadioButton(kUserListByName);
    AddRadioButton(kUserListById);
    AddRadioButton(kUserListByBarcode);
    AddStatic(kUserListStartLabel);
    AddButton(kUserListKeyWords);
    AddButton(kUserListNewPatron);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    AddListBox(kUserList, false, true);
    AddReturnEdit(kUserListStart, static_cast<int>(kStartKeyLength));

    picklists::PagedListDescription description;
    description.backward = true;
    // Called by the paging object for the page after or before the boundary line. The order is
    // taken from the request, so paging goes on in the order on show.
    description.fetch = [this](const std::string* boundary, bool forward, picklists::ListPage& page) {
        auto& request = C0107Request::Instance();
        // The request is one shared object, and its contents tell the dialog which order and page
        // it has. After a failed fetch the kept state is put back, so that both match the lines
        // still in the list.
        const auto kept = request.State();
        // Without a boundary the parsed line is empty, and so is the key sent to the server.
        const UserListLine line = ParseUserListLine(boundary != nullptr ? *boundary : std::string());
        RequestResult result;
        switch (KeyOfRequest()) {
            case Key::Id: result = Browse(Key::Id, line.userId, forward); break;
            case Key::Barcode: result = Browse(Key::Barcode, line.barcode, forward); break;
            // Equal names would be skipped or repeated: the name order goes on from the
            // boundary line's user ID.
            case Key::Name: result = Browse(Key::Name, line.userId, forward, true); break;
        }
        if (result.status != 0) {
            request.Restore(kept);
            return result;
        }
        // Fill copies the start text of the request into the start field. Emptying it here keeps a
        // key used for paging from turning up there as if the user had typed it.
        request.ClearStartText();
        page = PageFromRequest();
        return result;
    };
    // Tells whether a line has the key that fetch would go on from: the barcode in barcode order,
    // the user ID in the other two. Going on from an empty key would be the same as beginning the
    // list again. A change to the keys in fetch has to be made here too.
    description.continuable = [this](const std::string& boundary) {
        const UserListLine line = ParseUserListLine(boundary);
        return KeyOfRequest() == Key::Barcode ? !line.barcode.empty() : !line.userId.empty();
    };
    paging_ = std::make_unique<picklists::KeyPagedList>(*this, std::move(description));
}

UserListDlg::~UserListDlg() = default;

// The common way out for OK, Cancel, key words and new patron. The order is saved first, because
// that needs the window and its radio buttons.
void UserListDlg::Finish(int result) {
    SaveFilterType();
    EndDialog(result);
}

// Goes through Finish so that the chosen order is remembered even when no user was picked.
void UserListDlg::OnCancel() {
    Finish(picklists::kCancelled);
}

// To be called only while the list control exists, since the result of the cast is used without a
// check.
AListBox& UserListDlg::List() {
    return *dynamic_cast<AListBox*>(GetControl(kUserList, BDLG_ALISTBOX));
}

// Turns order, direction and kind of list into the matching request. It neither reports a failure
// nor restores the request; callers that want to keep the old page must save its state beforehand.
// With nameById, start is a user ID and not a name; the other orders ignore that argument.
RequestResult UserListDlg::Browse(Key key, const std::string& start, bool forward, bool nameById) {
    auto& request = C0107Request::Instance();
    RequestResult out;
    const std::string& lib = args_.library;
    switch (key) {
        case Key::Id:
            args_.remote ? request.Rident(out, lib, type_, start, forward) : request.Ident(out, lib, type_, start, forward);
            break;
        case Key::Barcode:
            args_.remote ? request.Rbarcode(out, lib, type_, start, forward)
                         : request.Barcode(out, lib, type_, start, forward);
            break;
        case Key::Name:
            if (nameById) {
                args_.remote ? request.RnameX(out, lib, type_, start, forward)
                             : request.NameX(out, lib, type_, start, forward);
            } else {
                args_.remote ? request.Rname(out, lib, type_, start, forward)
                             : request.Name(out, lib, type_, start, forward);
            }
            break;
    }
    return out;
}

// Packs the lines the request now holds with its two flags for more lines after and before. The
// initialiser goes by position, so the two flags must not change places.
picklists::ListPage UserListDlg::PageFromRequest() const {
    const auto& request = C0107Request::Instance();
    return {request.Patrons().All(), request.MoreAfter(), request.MoreBefore()};
}

// The dialog has no order member of its own. Restoring the request after a failure therefore
// brings the old order back as well. What is neither an ID list nor a barcode list counts as name
// order.
UserListDlg::Key UserListDlg::KeyOfRequest() const {
    const auto& request = C0107Request::Instance();
    if (request.IsIdentList()) return Key::Id;
    if (request.IsBarcodeList()) return Key::Barcode;
    return Key::Name;
}

// Sets the radio buttons and prepares the start field for the key: case, automatic input and
// length. It sends no request.
void UserListDlg::ShowKey(Key key) {
    // The old value is put back, not simply false: OnInitDialog calls this with the flag already
    // set and needs it to stay set until its own end.
    const bool wasInitialising = initialising_;
    initialising_ = true;  // the radios' own notices do nothing
    for (auto [id, k] : {std::pair{kUserListById, Key::Id}, {kUserListByName, Key::Name},
                         {kUserListByBarcode, Key::Barcode}}) {
        if (auto* b = dynamic_cast<win::Button*>(Item(id))) b->SetCheck(k == key ? 1 : 0);
    }
    initialising_ = wasInitialising;
    auto* edit = dynamic_cast<VorlaEdit*>(Item(kUserListStart));
    if (edit == nullptr) return;
    const std::string& lib = args_.library;
    switch (key) {
        case Key::Id:
            // ModifyStyle takes the style to remove first and the style to add second. IDs and
            // barcodes are typed in upper case; the name branch removes the style again, since the
            // same field serves all three orders.
            edit->ModifyStyle(0, win::style::EditUpperCase);
            edit->SetAutoInput("AutoInputUserListUserId", lib.c_str(), 0);
            edit->SetAutoInputText(lib.c_str());
            // 12 here and 255 for the barcode are the widths of these columns in a list line.
            edit->SetMaxLength(edit->Limit(), 12);
            break;
        case Key::Name:
            edit->ModifyStyle(win::style::EditUpperCase, 0);
            // Ends the automatic input that an ID or barcode order may have set up before.
            edit->ResetAutoInputState();
            edit->SetMaxLength(edit->Limit(), 50);
            break;
        case Key::Barcode:
            edit->ModifyStyle(0, win::style::EditUpperCase);
            edit->SetAutoInput("AutoInputUserListUserBarcode", lib.c_str(), 1);
            edit->SetAutoInputText(lib.c_str());
            edit->SetMaxLength(edit->Limit(), 255);
            break;
    }
}

void UserListDlg::ShowKeyOfRequest() {
    // (The remote list has no ID order: its first page is by name.)
    ShowKey(args_.remote && KeyOfRequest() == Key::Id ? Key::Name : KeyOfRequest());
}

// Sets the anchors, lets the base class do its part, then shows the page the constructor fetched.
// What the arguments don't offer is hidden, not left out, so the controls exist in each variant of
// the list.
bool UserListDlg::OnInitDialog() {
    using namespace anchor;
    for (int id : {kUserListSortFrame, kUserListById, kUserListByName, kUserListByBarcode, kUserListFilter}) {
        AnchorControl(*this, id, Left | Top);
    }
    AnchorControl(*this, kUserListStartLabel, Left | Right | Top);
    AnchorControl(*this, kUserListStart, Left | Right | Top);
    // The cast gives the braced list a single element type, which the loop needs.
    for (int id : {kUserListKeyWords, kUserListNewPatron, static_cast<int>(cmd::Ok)}) {
        AnchorControl(*this, id, Right | Top);
    }
    AnchorControl(*this, cmd::Cancel, Right | Bottom);
    AnchorControl(*this, cmd::Help, Right | Bottom);
    // Held on all four sides, the list takes up the change when the dialog is resized, while the
    // buttons keep to the right edge.
    AnchorControl(*this, kUserList, Left | Right | Top | Bottom);
    AnchorControl(*this, kDivider, Right | Top | Bottom);
    const bool r = ABaseDialog::OnInitDialog();
    // From here to the end of the method, notices from the controls being set are ignored by
    // OnOrder and OnFilter. Otherwise ticking the filter could send a second request.
    initialising_ = true;
    ShowKeyOfRequest();
    auto* filter = dynamic_cast<win::Button*>(Item(kUserListFilter));
    if (filter != nullptr) {
        // The remote list hides the filter even where it was offered. The user type chosen in the
        // constructor still applies to its requests.
        if (args_.filterOffered && !args_.remote) {
            filter->SetCheck(type_ == 'B' ? 1 : 0);
        } else {
            filter->Show(false);
        }
    }
    if (args_.remote) {
        if (win::Window* id = Item(kUserListById)) id->Show(false);
    }
    if (!args_.offerNewPatron) {
        if (win::Window* w = Item(kUserListNewPatron)) w->Show(false);
    }
    Fill(true);
    initialising_ = false;
    return r;
}

// Shows the page the request holds now, so it may only follow a successful request or a restored
// one. The start field is overwritten with the request's start text.
void UserListDlg::Fill(bool clear) {
    SetItemText(kUserListStart, C0107Request::Instance().StartText());
    AListBox& list = List();
    paging_->Fill(list, PageFromRequest(), clear);
    // An empty list leaves nothing to choose, so OK is disabled until a page with lines arrives.
    if (win::Window* ok = Item(cmd::Ok)) ok->Enable(list.LineCount() > 0);
}

// Shared by the three radio buttons. It begins the list afresh in the new order with an empty key,
// so neither the old place nor a typed start value is carried over.
void UserListDlg::OnOrder(Key key) {
    if (initialising_) return;
    auto& request = C0107Request::Instance();
    const auto kept = request.State();
    ShowKey(key);
    vorla::BeginServerWait();
    RequestResult out = Browse(key, "", true);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        // The request must be restored before ShowKeyOfRequest, which reads the order from it and
        // sets radios and start field back. The lines in the list were not touched and fit again.
        request.Restore(kept);
        ShowKeyOfRequest();
        return;
    }
    Fill(true);
}

// Fetches the list again for the other user type: 'B' with the filter ticked, 'U' without. type_
// is changed before the request because later pages use it too, so a failure has to restore it
// along with the request.
void UserListDlg::OnFilter() {
    if (initialising_) return;
    auto* filter = dynamic_cast<win::Button*>(Item(kUserListFilter));
    if (filter == nullptr) return;
    auto& request = C0107Request::Instance();
    const auto kept = request.State();
    const char keptType = type_;
    type_ = filter->GetCheck() == 1 ? 'B' : 'U';
    RequestResult out;
    vorla::BeginServerWait();
    request.Execute(out, args_.library, type_, "");
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        request.Restore(kept);
        type_ = keptType;
        // Setting the box back can send the same notice as a click. The flag stops that from
        // coming in here again and starting another request.
        initialising_ = true;
        filter->SetCheck(type_ == 'B' ? 1 : 0);
        initialising_ = false;
        return;
    }
    Fill(true);
}

// Begins the list at the typed key without changing the order. An empty field gives an empty key,
// the one a fresh list starts with.
void UserListDlg::OnStartPoint() {
    std::string typed;
    if (auto* edit = dynamic_cast<VorlaEdit*>(Item(kUserListStart))) {
        typed = edit->GetTextAnsi();
    }
    if (typed.size() > kStartKeyLength) typed.resize(kStartKeyLength);
    auto& request = C0107Request::Instance();
    const auto kept = request.State();
    vorla::BeginServerWait();
    // The order on show, in its remote form in the remote list (Browse): a barcode typed
    // in barcode order is sent as a barcode.
    RequestResult out = Browse(KeyOfRequest(), typed, true);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        // Since Fill is skipped on this path, the typed text stays in the field and can be
        // corrected.
        request.Restore(kept);
        return;
    }
    Fill(true);
}

// The paging object does the work: it calls the fetch function set up in the constructor, which
// goes through Browse.
void UserListDlg::OnMoreAfter() {
    paging_->Next(List());
}

void UserListDlg::OnMoreBefore() {
    paging_->Previous(List());
}

// Hands over the fields of the current line and closes the dialog. Without a current line it does
// nothing and the dialog stays open.
void UserListDlg::OnOK() {
    if (!ButtonUsable(*this, cmd::Ok)) return;
    AListBox& list = List();
    std::string text;
    if (list.GetLineText(text, list.GetCurSel()) == 0) return;
    // Brings the line to 417 characters so that all four columns can be cut out of it. A text of
    // 300 characters would otherwise end within the name and have no fourth field.
    text.resize(kLineWidth, ' ');
    const UserListLine line = ParseUserListLine(text);
    picklists::Give(args_.userId, line.userId);
    picklists::Give(args_.barcode, line.barcode);
    picklists::Give(args_.name, line.name);
    picklists::Give(args_.fourth, line.fourth);
    Finish(picklists::kAccepted);
}

// A second way to choose a user. If the key word list fails to load or is left without OK, this
// list stays open as it was; otherwise the choice closes both dialogs.
void UserListDlg::OnKeyWords() {
    if (!ButtonUsable(*this, kUserListKeyWords)) return;
    auto* filter = dynamic_cast<win::Button*>(Item(kUserListFilter));
    // The key word search follows the filter box on show, so a list limited to borrowers searches
    // with mode 1.
    const int mode = filter != nullptr && filter->GetCheck() == 1 ? 1 : 0;
    std::string code;
    std::string rest;
    int failure = 0;
    KeyWordsListDlg dlg(this, args_.library, &code, &rest, kKeyWordsPatrons, 0, failure, mode);
    if (failure != 0 || dlg.DoModal() != cmd::Ok) return;
    picklists::Give(args_.userId, code);
    // The rest has the columns of a list line without the leading ID: the barcode at 0 and the
    // name at 255, not at 12 and 267. There is no fourth field, so args_.fourth is left untouched.
    picklists::Give(args_.barcode, picklists::Field(rest, 0, 255));
    picklists::Give(args_.name, picklists::Field(rest, 255, 100));
    Finish(picklists::kAccepted);
}

// Only ends the dialog with a result of its own and fills none of the strings; opening a form for
// the new patron is up to the caller.
void UserListDlg::OnNewPatron() {
    if (ButtonUsable(*this, kUserListNewPatron)) Finish(kUserListNewPatronResult);
}

// Stores the order by the radio button that is set. The values must match those the constructor
// reads: "1" for ID, "2" for barcode, "0" for name. The remote list writes the same setting,
// although it does not read it.
void UserListDlg::SaveFilterType() {
    // Saves once at most, and only while the window exists, since the radio buttons are read from
    // it.
    if (saved_ || !IsWindow()) return;
    saved_ = true;
    for (auto [id, value] : {std::pair{kUserListById, "1"}, {kUserListByName, "0"}, {kUserListByBarcode, "2"}}) {
        auto* b = dynamic_cast<win::Button*>(Item(id));
        if (b != nullptr && b->GetCheck() == 1) {
            ::WriteProgramSetting("UserList", "FilterType", value);
            return;
        }
    }
}

namespace {
// failed is what to return when the first page could not be fetched. The local list passes the
// cancel result; the remote list has a value of its own, so its caller can tell a failure from a
// cancel.
int RunUserList(win::Window* parent, const UserListArgs& args, int failed) {
    int failure = 0;
    UserListDlg dlg(parent, args, failure);
    if (failure != 0) return failed;
    const int result = dlg.DoModal();
    // Only these two results reach the caller as they are; anything else counts as cancelled.
    return result == picklists::kAccepted || result == kUserListNewPatronResult ? result : picklists::kCancelled;
}
}  // namespace

// The two unnamed numbers are accepted but have no effect. The start values may be null; just the
// one that fits the stored order is used.
int RunUserListDlg(win::Window* parent, std::string_view library, int filterOffered, int borrowersOnly, int, int,
                   std::string* userId, std::string* barcode, std::string* name, std::string* fourth,
                   const std::string* startId, const std::string* startBarcode, const std::string* startName,
                   int offerNewPatron) {
    UserListArgs args;
    args.library = std::string(library);
    args.filterOffered = filterOffered != 0;
    args.borrowersOnly = borrowersOnly != 0;
    args.userId = userId;
    args.barcode = barcode;
    args.name = name;
    args.fourth = fourth;
    args.startId = startId;
    args.startBarcode = startBarcode;
    args.startName = startName;
    args.offerNewPatron = offerNewPatron != 0;
    return RunUserList(parent, args, picklists::kCancelled);
}

// Takes no start values, since the remote list begins by name with an empty key.
int RunRemoteUserListDlg(win::Window* parent, std::string_view library, int filterOffered, int borrowersOnly, int,
                         int, std::string* userId, std::string* barcode, std::string* name, std::string* fourth,
                         int offerNewPatron) {
    UserListArgs args;
    args.library = std::string(library);
    args.filterOffered = filterOffered != 0;
    args.borrowersOnly = borrowersOnly != 0;
    args.userId = userId;
    args.barcode = barcode;
    args.name = name;
    args.fourth = fourth;
    args.offerNewPatron = offerNewPatron != 0;
    args.remote = true;
    return RunUserList(parent, args, kUserListRemoteFailed);
}

// Registers a function that lets other code open this list without calling it directly. It offers
// the filter, unticked unless the setting says otherwise, and no new patron button.
void InstallUserListRunner() {
    SetUserListRunner([](win::Window* parent, const std::string& library, int x, int y, std::string& userId) {
        // The choice goes into a string of its own first, so the caller's userId changes only when
        // a user was accepted.
        std::string chosen;
        const int result = RunUserListDlg(parent, library, 1, 0, x, y, &chosen, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr, 0);
        if (result == picklists::kAccepted) {
            userId = chosen;
        }
        return result == picklists::kAccepted ? picklists::kAccepted : picklists::kCancelled;
    });
}
