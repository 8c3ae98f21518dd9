/*
 * Shows a server directory of a library beside a local folder and copies the selected files
 * between them. remote_ and local_ load and sort the rows; the Redisplay methods turn these into
 * list lines and attach each row's record, from which the transfers later read the file name back.
 * A selection on one side clears the other, so that one direction is offered at a time. The edit
 * control is the way in for the local folder: typing, browsing and stored settings all pass
 * through it to RefreshLocal. Downloads run one dialog per file, while uploads go to a temporary
 * server path first and are then put in place.
 */
#include "services/jobmgr/JobMFTP.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/FileTransfer.h"
#include "core/FileTransferDlg.h"
#include "core/ServiceRouter.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "platform/win/Application.h"
#include "platform/win/MessageBox.h"
#include "requests/JobManagerServices.h"
#include "search/JobMgrSortOrders.h"
#include "services/jobmgr/JobMgrFileDialogs.h"
#include "services/jobmgr/JobMgrFileLists.h"

namespace vorla::jobmgr {

namespace fs = std::filesystem;
namespace win = vorla::win;
using requests::RequestResult;

namespace {

// Also the key under which the two directory settings are stored and the sort orders are looked
// up, so a changed value would no longer find the saved settings.
constexpr std::string_view kForm = "JobMgrFTP";
constexpr std::string_view kRemoteColumns = "JOBMGR_RMT_FTP_LIST";
constexpr std::string_view kLocalColumns = "JOBMGR_LCL_FTP_LIST";
constexpr std::string_view kDefaultDirectory = "PRINT";
constexpr std::size_t kMaxTransferName = 256;
// RefreshLocal cuts longer input to this length.
constexpr std::size_t kMaxDirectory = 259;

// Ties the wait cursor to a scope, so it ends on every way out. Copying is deleted because a copy
// would end the cursor a second time.
struct WaitCursor {
    WaitCursor() { win::BeginWaitCursor(); }
    ~WaitCursor() { win::EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

bool IsControl(char c) {
    // Without the cast, bytes from 0x80 up could be negative where char is signed, and letters in
    // UTF-8 names would count as control characters.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

// Removes blanks and tabs at both ends and leaves inner ones: " \tPRINT " gives "PRINT". Text of
// blanks alone becomes empty, which callers test for.
std::string Trimmed(std::string text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && blank(text[start])) ++start;
    return text.substr(start);
}

std::string Lower(std::string text) {
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char
    // first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Fills the combo with the form's sort orders and selects the one stored under key. A null combo
// is accepted, since the callers pass the result of a dynamic_cast.
void FillSortCombo(win::ComboBox* combo, std::string_view key) {
    if (combo == nullptr)
        return;
    combo->ResetContent();
    for (const auto& [code, text] : JobMgrSortEntries(kForm)) combo->AddString(text);
    combo->SetCurSel(JobMgrSortOptionFromCode(ReadJobMgrSortCode(kJobMgrFtpSection, key)));
}

}  // namespace

// Decides whether a name from the server may be appended to the local folder. Separators are
// refused, so the name cannot lead into another folder: "list.txt" passes the character test,
// "a/b" and "a b.txt" do not.
bool IsDownloadableName(std::string_view name) {
    if (!IsSafeFileName(name) || name.size() > kMaxTransferName)
        return false;
    return name.find_first_of(" \\/:*?<>|") == std::string_view::npos;
}

// The rule for names sent to the server, with a different character set from the download rule:
// "a+b.txt" is refused here but passes the character test there. A name of 256 bytes is still
// accepted, one of 257 is not.
bool IsUploadableName(std::string_view name) {
    if (name.empty() || name.size() > kMaxTransferName)
        return false;
    if (std::any_of(name.begin(), name.end(), IsControl))
        return false;
    return name.find_first_of(" |;,!@#$()<>/\"'`~{}[]=+&^*?") == std::string_view::npos;
}

// --- FolderChooser -------------------------------------------------------------------------------

// --- JobMFTP -----------------------------------------------------------------------------------------

JobMFTP::JobMFTP() : JobMgrPage(kForm, (RegisterJobMgrFileTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddGroupBox(kRemoteGroup);
    AddGroupBox(kLocalGroup);
    for (int id : {6739, 6740, 7250, 6741, 7249}) AddStatic(id);
    AddExpandCombo(kLibrary, nullptr, "PASS-LIBRARY", "", 0, 0);
    AddExpandCombo(kDirectory, nullptr, "UPLOAD-DOWNLOAD", "", 0, 0);
    AddComboBox(kRemoteSort);
    AddComboBox(kLocalSort);
    // This edit reports a finished entry as ValueTaken, which OnCommand answers with RefreshLocal.
    AddReturnEdit(kDirEdit, 100);
    AddListBox(kRemoteList);
    AddListBox(kLocalList);
    AddBitmapButton(kDownload, 540);
    AddBitmapButton(kUpload, 528);
    for (int id : {kBrowse, kRefresh, kRefreshLocal}) AddButton(id);
    // Both lists live as long as the page, which is why the methods use them without a null test.
    local_ = std::make_unique<LocalFileList>();
    remote_ = std::make_unique<RemoteFileList>();
}

JobMFTP::~JobMFTP() = default;

const win::MessageMap& JobMFTP::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseFormView::ClassMessageMap(),
        {
            win::MapMessage(kFrameLibraryChanged, &JobMFTP::OnFrameLibraryChanged),
            win::MapMessage(win::msg::Destroy, &JobMFTP::OnDestroyMessage),
            // The base's size handling first, then the two halves.
            win::MessageEntry{win::EntryKind::Message, win::msg::Size, 0, 0, 0,
                              [](win::Window& w, win::Dispatch& d) {
                                  win::LResult r = 0;
                                  // The page's own Size entry stands in front of the chained base
                                  // map, so the base's handler would not be reached by itself. It
                                  // is looked up and called here, and its result is returned.
                                  for (const auto& e : ABaseFormView::ClassMessageMap().entries) {
                                      if (e.kind == win::EntryKind::Message && e.message == win::msg::Size) {
                                          r = e.call(w, d);
                                          break;
                                      }
                                  }
                                  // Has to come after the base's handling, because LayoutHalves
                                  // measures the tab, which follows the resizer.
                                  static_cast<JobMFTP&>(w).LayoutHalves();
                                  return r;
                              }},
        }};
    return map;
}

win::LResult JobMFTP::OnDestroyMessage(win::WParam, win::LParam) {
    // Saved before Default() lets the destruction go on.
    SaveSettings();
    return Default();
}

// Written while the sort lists still exist.
void JobMFTP::SaveSettings() {
    // Before initialisation, or without a selected sort order, nothing is written, so the stored
    // settings keep their last values.
    if (!IsInitialised() || SelectedCode(kRemoteSort) < 0)
        return;
    WriteJobMgrSortCode(kJobMgrFtpSection, kJobMgrFtpRemoteKey, SelectedCode(kRemoteSort));
    WriteJobMgrSortCode(kJobMgrFtpSection, kJobMgrFtpLocalKey, SelectedCode(kLocalSort));
    WriteCommonGuiSysSetting(kForm, "LocalDirectory", localDirectory_);
    WriteCommonGuiSysSetting(kForm, "RemoteDirectory", directoryCode_);
}

void JobMFTP::OnInitialUpdate() {
    if (!FirstInitialUpdate())
        return;
    std::string value;
    ReadCommonGuiSysSetting(kForm, "RemoteDirectory", kDefaultDirectory, value, 21, 1, 0);
    directoryCode_ = Trimmed(value);
    // A stored value of blanks alone would otherwise leave no directory to ask for.
    if (directoryCode_.empty())
        directoryCode_ = kDefaultDirectory;
    value.clear();
    ReadCommonGuiSysSetting(kForm, "LocalDirectory", "", value, static_cast<int>(kMaxDirectory) + 1, 1, 0);
    localDirectory_ = value;
    // Only the text is set here. The folder is read when RefreshForm calls RefreshLocal, which
    // takes its path from this control.
    if (win::Window* edit = Child(kDirEdit))
        edit->SetText(localDirectory_);
    local_->Clear();
    UpdateScreenTitles();
}

// Only the tab follows the resizer; the halves are laid out by LayoutHalves.
void JobMFTP::AddToResizer() {
    using namespace anchor;
    Resizer().AddControl(Child(kTabs), Left | Right | Top | Bottom, kTabs);
}

// Works out all positions as if the form ran left to right, mirrors them for right-to-left
// languages, and moves the controls at the very end. If the tab or a group is missing, nothing is
// moved.
void JobMFTP::LayoutHalves() {
    win::Window* tabs = Child(kTabs);
    win::Window* groups[2] = {Child(kRemoteGroup), Child(kLocalGroup)};
    if (tabs == nullptr || groups[0] == nullptr || groups[1] == nullptr || !tabs->IsWindow())
        return;
    const win::Rect t = tabs->WindowRect();
    // The halves as in a left-to-right form; a right-to-left form shows them mirrored in the tab.
    win::Rect g[2];
    // For a tab from 0,0 to 800,600 the first half becomes 10,25 to 375,590. The second is shifted
    // by 365 + 50 = 415 and covers 425 to 790, which leaves 10 at both sides and 50 between the
    // halves.
    g[0] = {t.left + 10, t.top + 25, t.left + 10 + t.Width() / 2 - 35, t.top + 25 + t.Height() - 35};
    // In a very small tab the controls stay where they are.
    if (g[0].Width() <= 40 || g[0].Height() <= 160)
        return;
    g[1] = g[0];
    g[1].Offset(g[0].Width() + 50, 0);
    const bool rtl = LanguageDirection() == 'R';
    // Reflects a rectangle about the middle of the tab and keeps its width. In a tab from 0 to
    // 800, 10 to 375 becomes 425 to 790, so the remote half changes places with the local one.
    auto mirrored = [&](win::Rect r) {
        if (rtl) {
            const int width = r.Width();
            r.left = t.left + t.right - r.right;
            r.right = r.left + width;
        }
        return r;
    };
    // half is 0 for the remote and 1 for the local group. fromBottom keeps the distance to the
    // group's bottom instead of its top, and centred replaces the distance from the leading edge.
    struct Follower {
        int id;
        int half;
        bool fromBottom;
        bool centred;
    };
    static constexpr Follower kFollowers[] = {
        {6739, 0, false, false},      {kLibrary, 0, false, false},      {6740, 0, false, false},
        {kDirectory, 0, false, false}, {7250, 0, true, false},          {kRemoteSort, 0, true, false},
        {kRefresh, 0, true, true},     {6741, 1, false, false},         {kDirEdit, 1, false, false},
        {kBrowse, 1, false, false},    {7249, 1, true, false},          {kLocalSort, 1, true, false},
        {kRefreshLocal, 1, true, true},
    };
    // Every control keeps its distance from its half's leading edge and from its top
    // (or bottom), measured in the layout it has now.
    const win::Rect old[2] = {groups[0]->WindowRect(), groups[1]->WindowRect()};
    std::vector<std::pair<win::Window*, win::Rect>> moves;
    for (const Follower& f : kFollowers) {
        win::Window* w = Child(f.id);
        if (w == nullptr)
            continue;
        const win::Rect r = w->WindowRect();
        const win::Rect& o = old[f.half];
        const win::Rect& n = g[f.half];
        // The controls on screen are already mirrored in a right-to-left form, so the leading edge
        // is the right one there. A control ending at 780 in a group ending at 790 has a lead of
        // 10, which is applied from the left and mirrored afterwards.
        const int lead = rtl ? o.right - r.right : r.left - o.left;
        win::Rect to;
        to.left = f.centred ? n.left + n.Width() / 2 - 20 - r.Width() / 2 : n.left + lead;
        // A control whose top is 30 above the old bottom ends up 30 above the new one.
        to.top = f.fromBottom ? n.bottom - (o.bottom - r.top) : n.top + (r.top - o.top);
        to.right = to.left + r.Width();
        to.bottom = to.top + r.Height();
        // Moves are only collected, so every measurement is taken from the layout before the
        // change.
        moves.emplace_back(w, mirrored(to));
    }
    win::Rect lists[2];
    for (int half = 0; half < 2; ++half) {
        // 90 below the group's top, and the list's header above that.
        const int header = 20;
        // A group from 10,25 to 375,590 gets a list from 20,135 to 365,525.
        lists[half] = {g[half].left + 10, g[half].top + 90 + header, g[half].right - 10, g[half].bottom - 65};
        moves.emplace_back(groups[half], mirrored(g[half]));
        if (win::Window* list = Child(half == 0 ? kRemoteList : kLocalList))
            moves.emplace_back(list, mirrored(lists[half]));
    }
    // The arrows between the lists, the upload one below the download one.
    if (win::Window* down = Child(kDownload)) {
        const win::Rect r = down->WindowRect();
        // Starts 22 to the right of the remote list and a third of the way down it: with a list
        // from 20,135 to 365,525 that is 387,265.
        win::Rect to{lists[0].right + 22, lists[0].top + lists[0].Height() / 3, 0, 0};
        to.right = to.left + r.Width();
        to.bottom = to.top + r.Height();
        moves.emplace_back(down, mirrored(to));
        if (win::Window* up = Child(kUpload)) {
            const win::Rect u = up->WindowRect();
            // Built from the unmirrored position of the download arrow and then mirrored on its
            // own; using the mirrored one would reflect it twice.
            win::Rect below{to.left, to.bottom + 30, to.left + u.Width(), to.bottom + 30 + u.Height()};
            moves.emplace_back(up, mirrored(below));
        }
    }
    for (auto& [w, r] : moves) w->Move(r, true);
    Invalidate();
}

void JobMFTP::UpdateScreenTitles() {
    FillSortCombo(dynamic_cast<win::ComboBox*>(Child(kRemoteSort)), kJobMgrFtpRemoteKey);
    FillSortCombo(dynamic_cast<win::ComboBox*>(Child(kLocalSort)), kJobMgrFtpLocalKey);
}

AListBox& JobMFTP::LocalList() {
    return static_cast<AListBox&>(*GetControl(kLocalList, BDLG_ALISTBOX));
}
AListBox& JobMFTP::RemoteList() {
    return static_cast<AListBox&>(*GetControl(kRemoteList, BDLG_ALISTBOX));
}

// The library that requests are sent for: the one picked in the combo, or the frame's if the combo
// gives none.
std::string JobMFTP::LibraryCode() {
    auto* combo = dynamic_cast<AExpand_Combo*>(Child(kLibrary));
    std::string code = combo != nullptr ? Trimmed(combo->SelectedCode()) : std::string();
    return code.empty() ? frameLibrary_ : code;
}

bool JobMFTP::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    switch (id) {
        case kLibrary:
        case kDirectory:
            if (code == win::notify::ComboSelChange) {
                OnLibraryOrDirectoryChange();
                return true;
            }
            break;
        case kLocalList:
            if (code == win::notify::ListSelChange) {
                OnLocalSelection();
                return true;
            }
            break;
        case kRemoteList:
            if (code == win::notify::ListSelChange) {
                OnRemoteSelection();
                return true;
            }
            break;
        case kDirEdit:
            if (code == win::notify::ValueTaken) {
                RefreshLocal();
                return true;
            }
            break;
        default:
            break;
    }
    // Clicks on these buttons count as handled even when the button is not usable, so they do not
    // go on to the base class.
    if (code == win::notify::Clicked) {
        switch (id) {
            case kBrowse:
                if (Usable(id))
                    OnBrowse();
                return true;
            case kDownload:
                if (Usable(id))
                    OnDownload();
                return true;
            case kUpload:
                if (Usable(id))
                    OnUpload();
                return true;
            case kRefresh:
                if (Usable(id))
                    Refresh();
                return true;
            case kRefreshLocal:
                if (Usable(id))
                    RefreshLocal();
                return true;
            default:
                break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

win::LResult JobMFTP::OnFrameLibraryChanged(win::WParam, win::LParam) {
    if (IsVisible()) {
        // Forgetting the library makes RefreshForm take its change branch, so the combos are set
        // up again. A hidden page does nothing now; RefreshForm compares the libraries when it
        // next runs.
        frameLibrary_.clear();
        RefreshForm();
    }
    return 1;
}

void JobMFTP::RefreshForm() {
    SetFormEnabled(1);
    const std::string library = FrameCurrentLibrary();
    if (library.empty()) {
        frameLibrary_.clear();
        RedisplayRemote();
        EnableControl(kRemoteSort, false);
        LocalList().FreeLines();
        SetFormEnabled(0);
        return;
    }
    if (library != frameLibrary_) {
        frameLibrary_ = library;
        if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kLibrary))) {
            combo->SetListSource(library.c_str(), library.c_str());
            combo->SelectCode(library);
        }
        if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kDirectory))) {
            combo->SetListSource(library.c_str(), library.c_str());
            // The directory in use is selected again, so it is kept across a change of library if
            // the combo offers it.
            combo->SelectCode(directoryCode_);
        }
        OnLibraryOrDirectoryChange();
    } else {
        Refresh();
    }
    // Comes after the remote list has been rebuilt, because RefreshLocal sets the download button
    // from the remote selection.
    RefreshLocal();
}

// Serves both combos. Only the directory is stored here, as Refresh asks LibraryCode for the
// library each time. A combo without a selection leaves the directory as it was, and a code is cut
// to 20 characters.
void JobMFTP::OnLibraryOrDirectoryChange() {
    if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kDirectory))) {
        const std::string code = Trimmed(combo->SelectedCode());
        if (!code.empty())
            directoryCode_ = code.substr(0, 20);
    }
    Refresh();
}

void JobMFTP::Refresh() {
    if (directoryCode_.empty())
        directoryCode_ = kDefaultDirectory;
    HideBubbleMessage();
    BeginServerWait();
    // The lower-case form is used for the request alone: "PRINT" is sent as "print", while
    // directoryCode_ keeps its spelling for the combo and the settings.
    const RequestResult result = remote_->Load(this, LibraryCode(), 0, Lower(directoryCode_), "GET-LIST-D");
    EndServerWait();
    if (result.status != 0) {
        RemoteList().FreeLines();
        EnableControl(kRemoteSort, false);
        RedisplayRemote();
        return;
    }
    EnableControl(kRemoteSort, true);
    RedisplayRemote();
    // The remote selection was dropped by the redisplay, so upload is offered again if local files
    // are still selected.
    EnableControl(kUpload, !LocalList().GetSelItems().empty());
}

void JobMFTP::RedisplayRemote() {
    const int code = SelectedCode(kRemoteSort);
    AListBox& list = RemoteList();
    {
        WaitCursor wait;
        remote_->Sort(code);
        // Index -1 addresses all lines. The selection is dropped because sorting gives the rows
        // new positions, and the download button goes with it.
        list.SetSel(-1, false);
        EnableControl(kDownload, false);
    }
    list.Enable(true);
    list.FreeLines();
    const char direction = LanguageDirection();
    TaggedStringList header;
    list.SetHeaderFormat(BuildColumnHeader(header, kRemoteColumns, direction));
    DateFormatter dates;
    for (const auto& row : remote_->Rows()) {
        TaggedStringList values;
        values.Add('L', row->name);
        // A row without a date or time gets an empty column instead of a formatted empty value.
        values.Add('L', row->date.empty() ? std::string() : std::string(dates.FormatDate(row->date)));
        values.Add('L', row->time.empty() ? std::string() : std::string(dates.FormatTime(row->time)));
        values.Add('L', std::to_string(ReadSizeText(row->size)));
        // The record travels with the line, so a transfer gets the plain file name from it and not
        // from the displayed columns.
        list.AddLine(BuildColumnLine(values, kRemoteColumns, direction), row->record.data(),
                     static_cast<int>(row->record.size()));
    }
}

void JobMFTP::RedisplayLocal() {
    AListBox& list = LocalList();
    list.FreeLines();
    // With no files there is nothing to sort or upload, so both controls are disabled and the old
    // lines are already gone.
    if (local_->Count() == 0) {
        EnableControl(kLocalSort, false);
        EnableControl(kUpload, false);
        return;
    }
    EnableControl(kLocalSort, true);
    const int code = SelectedCode(kLocalSort);
    {
        WaitCursor wait;
        local_->Sort(code);
        list.SetSel(-1, false);
        EnableControl(kUpload, false);
    }
    const char direction = LanguageDirection();
    TaggedStringList header;
    list.SetHeaderFormat(BuildColumnHeader(header, kLocalColumns, direction));
    DateFormatter dates;
    for (const auto& row : local_->Rows()) {
        TaggedStringList values;
        values.Add('L', row->name);
        values.Add('L', dates.FormatDateNumber(row->date));
        values.Add('L', dates.FormatTimeNumber(row->time));
        values.Add('L', std::to_string(row->size));
        list.AddLine(BuildColumnLine(values, kLocalColumns, direction), row->record.data(),
                     static_cast<int>(row->record.size()));
    }
}

// Takes the folder from the edit control and rebuilds the local list. Empty text means no folder,
// an unacceptable path restores the previous one, and a missing folder may still become the
// current one with an empty list.
void JobMFTP::RefreshLocal() {
    win::Window* edit = Child(kDirEdit);
    std::string text = edit != nullptr ? edit->Text() : std::string();
    if (text.size() > kMaxDirectory)
        text.resize(kMaxDirectory);
    // Tested before trimming, so only a truly empty field clears the folder; a field of blanks is
    // reported as an invalid path below. Without a folder a download has no target, so both
    // selection and button are reset on the remote side.
    if (text.empty()) {
        localDirectory_.clear();
        local_->Clear();
        LocalList().FreeLines();
        EnableControl(kLocalSort, false);
        EnableControl(kUpload, false);
        RemoteList().SetSel(-1, false);
        EnableControl(kDownload, false);
        return;
    }
    text = Trimmed(text);
    // Only an absolute folder path is taken.
    if (text.empty() || text.front() != '/' || std::any_of(text.begin(), text.end(), IsControl)) {
        ShowMessage(this, "InvalidPath", "s", {text});
        // Puts back the folder still in use, so the field and localDirectory_ agree.
        if (edit != nullptr)
            edit->SetText(localDirectory_);
        return;
    }
    std::error_code ec;
    // The overload with an error code does not throw; a path that cannot be examined counts as
    // missing.
    const bool exists = fs::is_directory(text, ec);
    if (!exists) {
        // A missing path of up to three characters is refused and the old folder kept. "/ab" ends
        // here, whereas "/abc" is reported as not existing and still becomes the current folder.
        if (text.size() <= 3) {
            ShowMessage(this, "InvalidPath", "s", {text});
            return;
        }
        ShowMessage(this, "DirectoryNotExist", "s", {text});
    } else if (::access(text.c_str(), W_OK) != 0) {
        ShowMessage(this, "PermissionDeniedLclFile", "s", {text});
    }
    // Also reached for a folder without write permission: after the message its files are listed
    // all the same.
    localDirectory_ = text;
    HideBubbleMessage();
    BeginServerWait();
    if (exists)
        local_->Fill(text, true);
    else
        local_->Clear();  // already reported as missing
    EndServerWait();
    RedisplayLocal();
    EnableControl(kDownload, !RemoteList().GetSelItems().empty());
}

void JobMFTP::OnBrowse() {
    FolderChooser chooser;
    TextTable* table = GetTextTable();
    chooser.prompt =
        table != nullptr ? table->GetDialogText("JobMgrFTPLocalDir", "Static.ChooseDir", "") : "";
    if (chooser.Run() != 1)
        return;
    std::string path = chooser.Path();
    // "/tmp" becomes "/tmp/", and "/" stays as it is. The path then goes through the edit control,
    // so a chosen folder meets the same checks as a typed one.
    if (path.empty() || path.back() != '/')
        path += '/';
    if (win::Window* edit = Child(kDirEdit))
        edit->SetText(path);
    RefreshLocal();
}

// Returns the record that a Redisplay method attached to the line, or an empty string if there is
// none. The length is limited to the buffer's size, so no byte beyond it is read.
std::string JobMFTP::LineRecord(AListBox& list, int index) {
    std::vector<char> data;
    int length = 0;
    if (list.GetLineData(data, length, index) == 0 || length <= 0)
        return {};
    return std::string(data.data(),
                       static_cast<std::size_t>(std::min<int>(length, static_cast<int>(data.size()))));
}

void JobMFTP::OnDownload() {
    AListBox& list = RemoteList();
    // The indexes stay valid throughout the loop, because the remote list is not rebuilt during a
    // download.
    const std::vector<int> selected = list.GetSelItems();
    if (list.LineCount() == 0 || selected.empty())
        return;
    const std::string library = LibraryCode();
    std::string server;
    if (ServiceRouter* router = GetServiceRouter())
        router->FindServer(library, server);
    HideBubbleMessage();
    RequestResult result;
    BeginServerWait();
    // Asked once for the whole selection; any status other than 0 stops before the first file.
    requests::C1201Request::Instance().CheckDown(result, library);
    EndServerWait();
    ShowServerMessage(this, result);
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    const std::string serverDirectory = remote_->ServerDirectory();
    if (localDirectory_.empty())
        return;
    if (win::Window* edit = Child(kDirEdit))
        edit->SetText(localDirectory_);
    // The loop joins folder and name directly: without the slash "/tmp" and "a.txt" would give
    // "/tmpa.txt".
    if (localDirectory_.back() != '/')
        localDirectory_ += '/';
    for (int index : selected) {
        std::string name;
        RemoteFileList::ParseLine(LineRecord(list, index), &name, nullptr, nullptr, nullptr, nullptr);
        if (!IsDownloadableName(name)) {
            ShowMessage(this, "IllegalFileName", "s", {name});
            // A refused name, like a declined overwrite below, skips this file only.
            continue;
        }
        const std::string path = localDirectory_ + name;
        std::error_code ec;
        // symlink_status looks at the link itself, so a link whose target is missing also counts
        // as existing and needs the confirmation.
        if (fs::exists(fs::symlink_status(path, ec)) &&
            ShowMessageAnswer(this, "ConfirmOverwriteLclFile", "s", {path}) != win::cmd::Yes)
            continue;
        RunFileTransferDialog(this, server, path, serverDirectory + "/" + name, false, kTransferDownload);
    }
    RefreshLocal();
    list.SetFocus();
    // Sets the buttons again for the remote selection, which is still there after the local list
    // has been reloaded.
    OnRemoteSelection();
}

// Sends one file in three steps: get a temporary path, transfer to it, have the server put it at
// target. Each step runs only if the one before left status 0, and all share one result, so the
// check at the end reports whichever failed. The target is not named before the last step, so a
// broken transfer does not reach it.
bool JobMFTP::UploadOne(const std::string& library, const std::string& localPath, const std::string& target) {
    std::string server;
    if (ServiceRouter* router = GetServiceRouter())
        router->FindServer(library, server);
    auto& request = requests::C1201Request::Instance();
    RequestResult result;
    HideBubbleMessage();
    BeginServerWait();
    request.GetTmpDir(result, library);
    EndServerWait();
    ShowServerMessage(this, result);
    if (result.status == 0) {
        // Copied, because the same request object is used again for PutFile.
        const std::string temporary = request.TemporaryPath();
        HideBubbleMessage();
        BeginServerWait();
        TransferFileQuietly(result, server, localPath, temporary, false, false, kTransferUpload);
        EndServerWait();
        if (result.status == 0) {
            HideBubbleMessage();
            BeginServerWait();
            request.PutFile(result, library, temporary, target);
            EndServerWait();
            ShowServerMessage(this, result);
        }
    }
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return false;
    }
    return true;
}

void JobMFTP::OnUpload() {
    AListBox& list = LocalList();
    const std::vector<int> selected = list.GetSelItems();
    if (list.LineCount() == 0 || selected.empty())
        return;
    const std::string library = LibraryCode();
    const std::string serverDirectory = remote_->ServerDirectory();
    if (localDirectory_.empty())
        return;
    if (win::Window* edit = Child(kDirEdit))
        edit->SetText(localDirectory_);
    if (localDirectory_.back() != '/')
        localDirectory_ += '/';
    bool uploaded = false;
    for (int index : selected) {
        std::string name;
        LocalFileList::ParseLine(LineRecord(list, index), &name, nullptr, nullptr, nullptr);
        if (!IsUploadableName(name)) {
            ShowMessage(this, "IllegalFileName", "s", {name});
            continue;
        }
        const std::string target = serverDirectory + "/" + name;
        // The server's names are compared byte for byte.
        const bool onServer = std::any_of(remote_->Rows().begin(), remote_->Rows().end(),
                                          [&](const auto& row) { return row->name == name; });
        // The check uses the rows of the last load, so a name that reached the server since then
        // is not asked about.
        if (onServer && ShowMessageAnswer(this, "ConfirmOverwriteLclFile", "s", {target}) != win::cmd::Yes)
            continue;
        // UploadOne stands on the left so that it runs for every file. The other way round, the
        // first success would short-circuit the expression and the remaining files would not be
        // sent.
        uploaded = UploadOne(library, localDirectory_ + name, target) || uploaded;
    }
    // The remote list is reloaded once after the loop, and only if at least one file arrived.
    // Refresh leaves the local selection alone, and OnLocalSelection sets the buttons for it.
    if (uploaded) {
        Refresh();
        list.SetFocus();
        OnLocalSelection();
    }
}

// Makes the local side the active one: the remote selection is cleared and its button disabled, so
// one arrow at most is offered.
void JobMFTP::OnLocalSelection() {
    if (LocalList().LineCount() == 0) {
        EnableControl(kUpload, false);
        return;
    }
    EnableControl(kUpload, true);
    EnableControl(kDownload, false);
    RemoteList().SetSel(-1, false);
}

void JobMFTP::OnRemoteSelection() {
    // A download also needs a folder to write to. Without one the button stays disabled, and the
    // local selection is left untouched.
    if (RemoteList().LineCount() > 0 && !localDirectory_.empty()) {
        EnableControl(kDownload, true);
        EnableControl(kUpload, false);
        LocalList().SetSel(-1, false);
    } else {
        EnableControl(kDownload, false);
    }
}

}  // namespace vorla::jobmgr
