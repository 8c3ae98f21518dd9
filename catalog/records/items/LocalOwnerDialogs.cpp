/*
 * Shows and changes the local owners of one record, asks for the own text of a new holdings
 * record, and hooks both into the frame, the record editor and the navigation tree. Load reads the
 * owner list into the shared C0218Request and ShowList draws it from there. Add and Delete run a
 * step dialog that gets the offered owners through the shared C0212Request, writes the ticks back
 * into that same record and sends it; the list is then loaded again. An addition may also bring a
 * server file, which is downloaded before the step closes.
 */
#include "catalog/records/items/LocalOwnerDialogs.h"

#include <filesystem>
#include <random>

#include "CatalogItemTemplates.h"
#include "catalog/editor/CatalogCommands.h"
#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/editor/RecordEditorExpand.h"
#include "catalog/recedit/EditorRunners.h"
#include "catalog/recedit/RecordEditor.h"
#include "catalog/records/items/NavigateTree.h"
#include "catalog/records/requests/HoldingsCreateRequest.h"
#include "catalog/records/requests/HoldingsRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/FileTransfer.h"
#include "core/RequestResult.h"
#include "core/ServiceRouter.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/CheckLists.h"
#include "picklists/MessageDialogs.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "platform/win/Template.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::catalog {

namespace win = vorla::win;
namespace fs = std::filesystem;
using requests::RequestResult;

namespace {

// The static makes the template source register once, however many dialogs are made. The
// constructors call this in a comma expression ahead of kTemplate, so the source is known before
// ABaseDialog receives the template number.
void RegisterOwnerTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("catalogitems", vorla::templates::CatalogItemTemplates());
        return true;
    }();
    (void)done;
}

// Cuts blanks at both ends; other white space stays. For "  ab " the first kept position is 2 and
// the last 3, so 3 - 2 + 1 = 2 characters are taken. A text of blanks alone is caught first and
// gives an empty string.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// --- LocalOwnerListDialog -------------------------------------------------------------------------

LocalOwnerListDialog::LocalOwnerListDialog(win::Window* parent, const std::string& library, long documentNumber,
                                           int& status)
    : ABaseDialog(parent, "LocalOwnerList", (RegisterOwnerTemplates(), kTemplate)),
      library_(library.substr(0, 5)),
      documentNumber_(documentNumber) {
    AddListBox(kList);
    for (int id : {kAdd, kDelete, int(win::cmd::Cancel), int(win::cmd::Help)}) AddButton(id);
    // Loading here, before there is a window, works because Load touches only the request and
    // never the list control; OnInitDialog shows the rows later.
    status = Load();
}

// The cast and the dereference rely on the constructor having registered kList with AddListBox;
// the kind asked for has to match the class cast to.
AListBox& LocalOwnerListDialog::List() {
    return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX));
}

// Leaves the rows in the shared request and returns 0, or shows the error itself and returns its
// status, so callers only test the result. ShowList has to follow for the user to see the new
// rows.
int LocalOwnerListDialog::Load() {
    C0218Request& request = C0218Request::Instance();
    // The request object is shared, so the record is named again before every fetch.
    request.SetQuery(library_, documentNumber_);
    RequestResult out;
    BeginServerWait();
    request.FetchPage(out, 0, 0);
    EndServerWait();
    // 91 (more follow) and 92 (the last) deliver the first page as 0 does.
    if (requests::IsDelivered(requests::Delivered::OnListPage, out.status))
        return 0;
    ShowRequestError(this, out, true);
    return out.status;
}

bool LocalOwnerListDialog::OnInitDialog() {
    using namespace anchor;
    AnchorControl(*this, kList, Left | Right | Top | Bottom);
    for (int id : {kAdd, kDelete}) AnchorControl(*this, id, Right | Top);
    for (int id : {int(win::cmd::Cancel), int(win::cmd::Help)}) AnchorControl(*this, id, Right | Bottom);
    const bool r = ABaseDialog::OnInitDialog();
    // The list is tied to the request before ShowList fills it, and after the base class has done
    // its own set-up.
    List().SetOwnerData(&C0218Request::Instance());
    ShowList();
    return r;
}

void LocalOwnerListDialog::ShowList() {
    C0218Request& request = C0218Request::Instance();
    search::ShowLoadedList(List(), request, search::ListFill::kPageLines, request.SelectedPosition());
    // The permissions come with the loaded reply, so the buttons are set again each time the list
    // is shown, also after an owner was added or deleted.
    for (auto [id, on] : {std::pair{kAdd, request.AddAllowed()}, std::pair{kDelete, request.DeleteAllowed()}})
        if (win::Window* button = Item(id))
            button->Enable(on);
}

// A click on Add or Delete is used up here even when the button is disabled or hidden, so the base
// class never sees it. Testing the button's state means the permission set by ShowList holds for
// the command as well.
bool LocalOwnerListDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked && (id == kAdd || id == kDelete)) {
        const win::Window* button = Item(id);
        if (button != nullptr && button->IsEnabled() && button->IsVisible()) {
            if (id == kAdd)
                OnAdd();
            else
                OnDelete();
        }
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

// The step ends with Ok only after the server has taken the change, and for an addition with a
// file only after that file has arrived. Any other ending leaves the list as it is.
void LocalOwnerListDialog::RunOwnerStep(const char* mode) {
    LocalOwnerDialog step(this, library_, documentNumber_, mode);
    if (step.DoModal() != win::cmd::Ok)
        return;
    if (Load() == 0)
        ShowList();
}

// The mode goes to the server with both C0212 calls and also picks the button text. LoadEntries
// compares it with "ADD" in exact capitals, so keep the spelling.
void LocalOwnerListDialog::OnAdd() { RunOwnerStep("ADD"); }
void LocalOwnerListDialog::OnDelete() { RunOwnerStep("DEL"); }

// --- LocalOwnerDialog -----------------------------------------------------------------------------

LocalOwnerDialog::LocalOwnerDialog(win::Window* parent, const std::string& library, long documentNumber,
                                   const std::string& mode)
    : ABaseDialog(parent, "LocalOwnerDlg", (RegisterOwnerTemplates(), kTemplate)),
      library_(library.substr(0, 5)),
      documentNumber_(documentNumber),
      mode_(mode) {
    // The library was cut to its first five characters above, as in the list dialog: "ABC01XYZ"
    // becomes "ABC01", and a shorter code stays whole.
    AddCheckListCtrl(kList, 0);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), int(win::cmd::Help)}) AddButton(id);
}

ACheckListCtrl& LocalOwnerDialog::Entries() {
    return static_cast<ACheckListCtrl&>(*GetControl(kList, BDLG_CHECKLIST_CTRL));
}

// A reply of " owners.dat " gives "owners.dat"; a blank reply for record 123 gives "low123.dat".
std::string LocalOwnerDialog::LocalFileName(const std::string& replyName, long documentNumber) {
    const std::string name = Trimmed(replyName);
    // Only a plain name stays inside the output folder.
    if (!name.empty() && IsPlainFileName(name, 100))
        return name;
    return "low" + std::to_string(documentNumber) + ".dat";
}

// The setting is read again for each download, so a changed folder counts at once. A value of
// blanks alone is treated as unset.
std::string LocalOwnerDialog::OutputDirectory() {
    std::string folder;
    ReadProgramSetting("LOW", "DefaultOutputDir", "", folder, 101, 1, 0);
    folder = Trimmed(folder);
    return folder.empty() ? platform::PrivateTempDirectory() : folder;
}

bool LocalOwnerDialog::OnInitDialog() {
    using namespace anchor;
    AnchorControl(*this, kList, Left | Right | Top | Bottom);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), int(win::cmd::Help)}) AnchorControl(*this, id, Right | Top);
    const bool r = ABaseDialog::OnInitDialog();
    // The entries need the list control, so they are loaded after the base set-up. On failure the
    // message has already been shown, and the step ends as cancelled.
    if (LoadEntries() != 0)
        EndDialog(win::cmd::Cancel);
    return r;
}

int LocalOwnerDialog::LoadEntries() {
    // One dialog serves both modes, so the Ok button is named after the action; without a text
    // table it keeps the text it has.
    if (TextTable* texts = GetTextTable())
        SetItemText(win::cmd::Ok, texts->GetControlText(Name(), "Btn", mode_ == "ADD" ? "Add" : "Delete", ""));
    C0212Request& request = C0212Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Get(out, library_, documentNumber_, mode_);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return out.status;
    }
    const C0212Record& r = request.GetRecord();
    ACheckListCtrl& list = Entries();
    // Lines are added in the record's order and OnOK matches line i with owner i, so the list must
    // not be sorted or filtered. Every owner starts ticked, and the user clears those to leave
    // out.
    for (int i = 0; i < r.Owners(); ++i) {
        const int line = list.AddEntry(r.owners[static_cast<std::size_t>(i)].code);
        list.SetCheck(line, true);
    }
    return 0;
}

int LocalOwnerDialog::FetchOwnersFile(const std::string& serverFile, const std::string& name) {
    const fs::path folder = OutputDirectory();
    const fs::path target = folder / name;
    RequestResult out;
    std::error_code ec;
    // A folder that already exists is no error, so this can run before every download.
    fs::create_directories(folder, ec);
    // A folder (or a link to one) of that name is never replaced.
    if (fs::is_directory(fs::symlink_status(target, ec))) {
        // Failures found on this side carry status -1 and the path or library as their text, so
        // they are shown the same way as server errors.
        out.status = -1;
        out.errorText = target.string();
        ShowRequestError(this, out, true);
        return out.status;
    }
    // Received into a new file of a name nobody knows, then renamed into place:
    // a link standing at the target is replaced, never followed.
    std::random_device random;
    // The part file lies in the output folder itself, so the later rename stays within one folder
    // and is a mere change of name.
    const fs::path part = folder / (".low" + std::to_string(random()) + std::to_string(random()) + ".part");
    std::string server;
    ServiceRouter* router = GetServiceRouter();
    // Nothing has been written at this point, so leaving early needs no clean-up.
    if (router == nullptr || router->FindServer(library_, server) != 1) {
        out.status = -1;
        out.errorText = library_;
        ShowRequestError(this, out, true);
        return out.status;
    }
    BeginServerWait();
    TransferFileQuietly(out, server, part.string(), serverFile, true, false, kTransferDownload);
    EndServerWait();
    if (out.status == 0) {
        // The final name is touched only after a complete transfer; a failed one leaves an earlier
        // file of that name as it was.
        fs::rename(part, target, ec);
        if (ec) {
            out.status = -1;
            out.errorText = target.string();
        }
    }
    // Runs on every outcome: after a good rename there is nothing left to remove, otherwise the
    // partial file goes. Its error code does not change the status.
    fs::remove(part, ec);
    if (out.status != 0)
        ShowRequestError(this, out, true);
    return out.status;
}

void LocalOwnerDialog::OnOK() {
    ACheckListCtrl& list = Entries();
    int checked = 0;
    for (int i = 0; i < list.Count(); ++i) checked += list.GetCheck(i) ? 1 : 0;
    // Nothing chosen: nothing is sent and the step ends as cancelled.
    if (list.Count() == 0 || checked == 0) {
        EndDialog(win::cmd::Cancel);
        return;
    }
    C0212Request& request = C0212Request::Instance();
    // This is the record that LoadEntries filled. The choices are written into it in place, and
    // Put sends it from there.
    C0212Record& r = request.GetRecord();
    // Both counts bound the loop, so neither side is read past its end. Three owners with the
    // second one cleared are sent as Y, N, Y.
    for (int i = 0; i < r.Owners() && i < list.Count(); ++i)
        r.owners[static_cast<std::size_t>(i)].selected = list.GetCheck(i) ? "Y" : "N";
    RequestResult out;
    BeginServerWait();
    request.Put(out, library_, documentNumber_, mode_);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        EndDialog(win::cmd::Cancel);
        return;
    }
    // Read only after Put, because the file name belongs to its outcome. A deletion or a blank
    // name needs no download.
    const std::string serverFile = Trimmed(request.GetRecord().serverFile);
    if (platform::EqualsNoCase(mode_, "ADD") && !serverFile.empty()) {
        // A failed download keeps the dialog open for another try.
        if (FetchOwnersFile(serverFile, LocalFileName(request.GetRecord().outputFile, documentNumber_)) != 0)
            return;
    }
    EndDialog(win::cmd::Ok);
}

// --- HolOwnTextDialog -----------------------------------------------------------------------------

HolOwnTextDialog::HolOwnTextDialog(win::Window* parent, const std::string& holLibrary, std::string& text)
    : ABaseDialog(parent, "HolOwnText", (RegisterOwnerTemplates(), kTemplate)),
      holLibrary_(holLibrary),
      text_(text) {
    // The pointers come from the member copy, not from the parameter, so they stay valid as long
    // as the dialog does.
    AddExpandEdit(kLibrary, 5, 1011, holLibrary_.c_str(), "ADM-LIBRARY-BY-BIB", holLibrary_.c_str());
    AddExpandEdit(kSubLibrary, 5, 1011, holLibrary_.c_str(), "SUB-LIBRARY", "ALL");
    AddEdit(kNote, 30);
    for (int id : {6036, 6037, 6044}) AddStatic(id);
    for (int id : {int(win::cmd::Ok), kSaveDefaults, int(win::cmd::Cancel), int(win::cmd::Help)}) AddButton(id);
}

// With "AAA01", "MAIN" and "gift" the result is "$$aMAIN$$ngift"; with a blank sub-library it is
// "$$aAAA01$$ngift". Blanks only decide whether a value takes part; the value itself goes in
// untrimmed.
std::string HolOwnTextDialog::BuildText(const std::string& library, const std::string& subLibrary,
                                        const std::string& note) {
    std::string text;
    if (!Trimmed(library).empty())
        text = "$$a" + library;
    // Assigned, not appended: the sub-library replaces the library, so there is at most one "$$a".
    if (!Trimmed(subLibrary).empty())
        text = "$$a" + subLibrary;
    if (!Trimmed(note).empty())
        text += "$$n" + note;
    return text;
}

bool HolOwnTextDialog::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    std::string value;
    for (auto [id, key] : {std::pair{kLibrary, "Library"}, std::pair{kSubLibrary, "SubLibrary"}, std::pair{kNote, "Note"}}) {
        ReadProgramGuiSysSetting("HolOwnTextDefaults", key, "", value, 31, 1, 0);
        SetItemText(id, value);
    }
    // The library is not asked for; its default still takes part in the text.
    for (int id : {kLibrary, kLibraryLabel})
        if (win::Window* w = Item(id))
            w->Show(false);
    return r;
}

// text_ is the caller's string and must outlive the dialog. It is written only here, so a
// cancelled dialog leaves it alone. The limits 5, 5 and 30 repeat the field sizes given in the
// constructor.
void HolOwnTextDialog::OnOK() {
    text_ = BuildText(search::CutWhole(ItemText(kLibrary), 5), search::CutWhole(ItemText(kSubLibrary), 5),
                      search::CutWhole(ItemText(kNote), 30));
    EndDialog(win::cmd::Ok);
}

bool HolOwnTextDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kSaveDefaults && code == win::notify::Clicked) {
        SaveDefaults();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

// Section and keys must match those OnInitDialog reads. The hidden library field is saved too,
// which writes back the value it was filled with. The dialog stays open.
void HolOwnTextDialog::SaveDefaults() {
    WriteProgramGuiSysSetting("HolOwnTextDefaults", "Library", search::CutWhole(ItemText(kLibrary), 5));
    WriteProgramGuiSysSetting("HolOwnTextDefaults", "SubLibrary", search::CutWhole(ItemText(kSubLibrary), 5));
    WriteProgramGuiSysSetting("HolOwnTextDefaults", "Note", search::CutWhole(ItemText(kNote), 30));
}

// --- Frame commands --------------------------------------------------------------------------------

void RegisterLocalOwnerDialogs() {
    // Returns 1 for Ok, the only answer on which NavigateTree::CreateHoldings goes on.
    const auto ownText = [](win::Window* parent, const std::string& holLibrary, std::string& text) {
        text.clear();
        HolOwnTextDialog dialog(parent, holLibrary, text);
        return dialog.DoModal() == win::cmd::Ok ? 1 : 0;
    };
    NavigateTree::SetHolOwnTextRunner(ownText);
    // The editor's pane asks the same text before it adds a holdings record, and
    // the navigation tree shows the new record afterwards.
    RecordEditorExpand::SetOwnTextRunner(ownText);
    RecordEditorExpand::SetNavigateReload(&ReloadNavigateTree);
    // newNumber is set only on success, from the shared request that has just run; on failure the
    // error is shown here and the caller needs only to stop.
    NavigateTree::SetHoldingsCreator([](const std::string& library, long documentNumber,
                                        const std::string& holLibrary, const std::string& text,
                                        const std::string& admLibrary, long& newNumber) {
        RequestResult result;
        BeginServerWait();
        C0103Request::Instance().Execute(result, holLibrary, documentNumber, library, text, admLibrary);
        EndServerWait();
        if (result.status != 0) {
            ShowRequestError(GetCatalogMainFrame(), result, true);
            return result.status;
        }
        newNumber = C0103Request::Instance().NewDocumentNumber();
        return 0;
    });
    // SHOW_LOW from the record editor: the same list for the editor's record.
    GetEditorRunners().localOwner = [](RecordEditor& editor, const std::string& base, long number) {
        int status = 0;
        LocalOwnerListDialog dialog(&editor, base, number, status);
        if (status == 0)
            dialog.DoModal();
    };
    // The first function tells whether the command is available, the second runs it. Both look up
    // the frame and the active document anew, so no pointer is kept between calls.
    RegisterCatalogCommandHandler(catcmd::ShowLow,
                                  {[] {
                                       CatalogMainFrame* frame = GetCatalogMainFrame();
                                       return frame != nullptr && frame->Workspace().GetActiveDocument() != nullptr;
                                   },
                                   [] {
                                       CatalogMainFrame* frame = GetCatalogMainFrame();
                                       CatalogDocument* document =
                                           frame != nullptr ? frame->Workspace().GetActiveDocument() : nullptr;
                                       if (document == nullptr)
                                           return;
                                       std::string base;
                                       const long number = document->GetBaseAndNumber(base);
                                       int status = 0;
                                       LocalOwnerListDialog dialog(frame, base, number, status);
                                       if (status == 0)
                                           dialog.DoModal();
                                   }});
}

}  // namespace vorla::catalog
