/*
 * Edits the table of user profiles, each a name and a directory, and carries out the matching work
 * on the directories. The table is read into entries_, and each list row carries the index of its
 * entry as item data, so sorting rearranges rows but not entries. New, Modify and Delete act on
 * the disk at once, after RefusePath has checked the paths concerned, and only then change
 * entries_ and set modified_. The table itself is written later by SaveProfiles, so dropping the
 * table changes does not undo what happened to the directories.
 */
#include "vorlaadm/config/ProfileConfig.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/FormsSupport.h"
#include "vorlaadm/config/AdminDialogs.h"
#include "vorlaadm/config/AdminOperations.h"
#include "vorlaadm/config/AdminTableFile.h"
#include "vorlaadm/config/PrintConfig.h"

namespace vorla::admin {

namespace win = vorla::win;
namespace fs = std::filesystem;

namespace {

// A table line holds the name in bytes 0-39, a blank at 40 and the path from 41.
constexpr std::size_t kNameColumns = 40;

std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}

std::string ProfileTable() {
    std::string path;
    MakeCommonPath(path, {"Tab", "Profile.dat"});
    return vorla::platform::ResolvePath(path);
}

// The path as the file system names it, without links resolved in its last part.
fs::path Normal(const std::string& path) {
    std::error_code ec;
    // Links in the parent are resolved, so two spellings of one folder compare equal.
    // weakly_canonical also accepts a parent that does not exist yet, as a new profile's may not.
    fs::path p = fs::weakly_canonical(fs::path(path).parent_path(), ec) / fs::path(path).filename();
    // If the parent cannot be resolved, the comparison falls back to the text of the path with its
    // dots removed.
    return ec ? fs::path(path).lexically_normal() : p.lexically_normal();
}

// True when `inner` is `outer` or lies below it.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
    auto a = inner.begin();
    for (auto b = outer.begin(); b != outer.end(); ++b, ++a) {
        if (b->empty())
            continue;
        if (a == inner.end() || *a != *b)
            return false;
    }
    return true;
}

bool IsRealDirectory(const std::string& path) {
    std::error_code ec;
    // symlink_status does not follow a link, so a link to a directory gives false, as does a
    // missing path. Moving and deleting rely on this to leave the target of a link alone.
    return fs::symlink_status(path, ec).type() == fs::file_type::directory;
}

}  // namespace

// Creates the missing levels from the root downwards and reports the first failure to the user.
// Levels made before a failure remain. A relative path is refused, as it would depend on the
// working directory.
bool CreateDirectoryPath(const std::string& path, const win::Window* owner) {
    if (path.empty() || !fs::path(path).is_absolute()) {
        ReportSystemError(owner, "IDE_FAILED_TO_CREATE_DIR", EINVAL, path);
        return false;
    }
    fs::path built;
    for (const fs::path& part : fs::path(path).lexically_normal()) {
        built /= part;
        // The root is not ours to create, and a trailing separator yields an empty last part.
        if (part.empty() || built == built.root_path())
            continue;
        std::error_code ec;
        // Existing levels, including links to directories, are accepted and keep their
        // permissions.
        if (fs::is_directory(built, ec))
            continue;
        // create_directory can return false without an error when the directory has appeared since
        // the check; EEXIST then stands in for the missing code.
        if (!fs::create_directory(built, ec) || ec) {
            ReportSystemError(owner, "IDE_FAILED_TO_CREATE_DIR", ec ? ec.value() : EEXIST, built.string());
            return false;
        }
        // A profile holds its owner's stored login: new levels are the owner's alone.
        fs::permissions(built, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    return true;
}

// Copies into the target, creating it if needed, and overwrites files of the same name. The first
// failure is reported and stops the copy, leaving what was copied so far; the source is not
// changed. A caller who wants an exact copy must therefore pass an absent or empty target.
bool CopyDirectoryTree(const std::string& source, const std::string& target, const win::Window* owner) {
    if (!CreateDirectoryPath(target, owner))
        return false;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(source, ec)) {
        const fs::path to = fs::path(target) / e.path().filename();
        // Read without following links, so that a link is not taken for the directory it points at
        // and descended into.
        const fs::file_status status = e.symlink_status(ec);
        std::error_code copy;
        if (fs::is_symlink(status)) {
            fs::copy_symlink(e.path(), to, copy);  // the link, not what it points at
        } else if (fs::is_directory(status)) {
            if (!CopyDirectoryTree(e.path().string(), to.string(), owner))
                return false;
            // Set after the content is copied: a source directory without write permission would
            // otherwise block the copying into its counterpart.
            fs::permissions(to, status.permissions(), fs::perm_options::replace, copy);
        } else {
            fs::copy_file(e.path(), to, fs::copy_options::overwrite_existing, copy);
            if (!copy)
                fs::permissions(to, status.permissions(), fs::perm_options::replace, copy);
        }
        if (copy) {
            ReportSystemError(owner, "IDE_FAILED_TO_COPY_FILE", copy.value(), e.path().string());
            return false;
        }
    }
    // When the source cannot be opened the loop runs over nothing, and only this error tells that
    // apart from an empty directory.
    if (ec) {
        ReportSystemError(owner, "IDE_FAILED_TO_COPY_FILE", ec.value(), source);
        return false;
    }
    return true;
}

// A link or a missing path is left untouched.
bool DeleteDirectoryTree(const std::string& path) {
    if (IsRealDirectory(path))
        vorla::platform::RemoveTree(path);
    return true;
}

// The comma expression registers the templates before the base class receives the template number,
// so the template is known by the time the base is constructed.
ProfileConfig::ProfileConfig(win::Window* parent)
    : ABaseDialog(parent, "ProfileConfig", (RegisterAdminTemplates(), kProfileConfigTemplate)) {
    AddControl(kList, std::make_unique<win::ReportList>(), BDLG_GENERAL);
    for (int id : {kNew, kDelete, kModify, win::cmd::Ok, win::cmd::Cancel, win::cmd::Help})
        AddButton(id);
}

// Appends to entries_ without clearing it, so it is meant to run once for a dialog. A failure has
// already been reported when false comes back.
bool ProfileConfig::LoadProfiles() {
    const std::string path = ProfileTable();
    int error = 0;
    const std::optional<std::string> bytes = ReadFileReportingError(path, error);
    if (!bytes) {
        ReportSystemError(this, "IDE_FAILED_TO_OPEN_FILE", error, path);
        return false;
    }
    std::string_view rest = *bytes;
    while (!rest.empty()) {
        const std::size_t lf = rest.find('\n');
        std::string line(rest.substr(0, lf));
        // A last line without a line feed is still read: find gives npos, the line takes all that
        // is left and the rest becomes empty.
        rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Comment lines are not kept; a save puts the header template in their place.
        if (line.empty() || line.front() == '!')
            continue;
        ProfileEntry e;
        e.name = line.substr(0, kNameColumns);
        // A path needs more than 41 bytes of line: one of 45 gives the four bytes 41-44, and a
        // shorter line gives an entry with an empty path.
        e.path = line.size() > kNameColumns + 1 ? line.substr(kNameColumns + 1) : std::string();
        entries_.push_back(std::move(e));
    }
    return true;
}

bool ProfileConfig::OnInitDialog() {
    ABaseDialog::OnInitDialog();
    if (!LoadProfiles()) {
        // Without the table there is nothing to edit, so the dialog closes before its list is set
        // up.
        EndDialog(win::cmd::Cancel);
        return false;
    }
    // The middle half of the work area; the columns then share the list's width.
    const win::Rect work = win::WorkAreaRect();
    // With a work area of 1600 by 800 at the origin, the window is placed at 400, 200 and is 800
    // wide and 400 high.
    const int left = work.left + work.Width() / 4, top = work.top + work.Height() / 4;
    Move(win::Rect{left, top, left + work.Width() / 2, top + work.Height() / 2});
    // Has to come before the columns are inserted, since their widths are half of the list's width
    // after this layout.
    Layout();
    vorla::TextTable* texts = vorla::GetTextTable();
    auto* list = dynamic_cast<win::ReportList*>(Item(kList));
    if (list != nullptr) {
        list->SetGridLines(true);
        const int half = list->ClientRect().Width() / 2;
        list->InsertColumn(0, texts != nullptr ? texts->GetControlText("ProfileConfig", "ColCaption", "User", "") : "User",
                           half);
        list->InsertColumn(1, texts != nullptr ? texts->GetControlText("ProfileConfig", "ColCaption", "Path", "") : "Path",
                           half);
    }
    FillList();
    UpdateButtons();
    if (list != nullptr && list->GetItemCount() > 0)
        list->SetItemState(0, win::lvis::Selected | win::lvis::Focused, win::lvis::Selected | win::lvis::Focused);
    return true;
}

const win::MessageMap& ProfileConfig::ClassMessageMap() {
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                     {win::MapMessage(win::msg::Size, &ProfileConfig::OnSizeMessage)}};
    return map;
}

win::LResult ProfileConfig::OnSizeMessage(win::WParam, win::LParam) {
    // The base handling runs first, then the controls are placed within the new client area.
    const win::LResult r = Default();
    Layout();
    return r;
}

// Places the buttons along the right edge and gives the list the space to their left. The Cancel
// button's size is the measure for the others, so without it, or without the list, nothing is
// moved.
void ProfileConfig::Layout() {
    win::Window* cancel = Item(win::cmd::Cancel);
    win::Window* list = Item(kList);
    if (cancel == nullptr || list == nullptr)
        return;
    const win::Rect client = ClientRect();
    const int bw = cancel->WindowRect().Width();
    const int bh = cancel->WindowRect().Height();
    // The buttons keep their size and their height in the window; they follow the right edge.
    const int buttonLeft = client.right - 10 - bw;
    for (int id : {kNew, kDelete, kModify, int(win::cmd::Ok), int(win::cmd::Cancel), int(win::cmd::Help)}) {
        win::Window* button = Item(id);
        if (button == nullptr)
            continue;
        const win::Rect r = button->WindowRect();
        button->Move(win::Rect{buttonLeft, r.top, buttonLeft + r.Width(), r.top + r.Height()});
    }
    // The lower bounds keep the rectangle from turning inside out in a tiny window: with a client
    // width of 100 and buttons of 75, buttonLeft is 15 and the right edge would be 5, so it is
    // held at 10.
    list->Move(win::Rect{client.left + 10, client.top + 10, std::max(client.left + 10, buttonLeft - 10),
                         std::max(client.top + 10, client.bottom - 10)});
    // The smallest window size follows the button size: 75 by 23 gives 450 by 213.
    win::SetMinimumTrackSize(*this, win::Size{6 * bw, 6 * bh + 75});
}

// Rebuilds the rows from entries_ and gives them fresh indices, which is necessary whenever
// entries have been removed. The sort by name at the end also discards an earlier choice of the
// path column.
void ProfileConfig::FillList() {
    auto* list = dynamic_cast<win::ReportList*>(Item(kList));
    if (list == nullptr)
        return;
    list->DeleteAllItems();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const int item = list->InsertItem(static_cast<int>(i), TrimRight(entries_[i].name));
        list->SetItemText(item, 1, TrimRight(entries_[i].path));
        list->SetItemData(item, i);
    }
    SortList(0);
}

// Reorders the rows only, by reading their entry indices, sorting these and building the list
// again. The selection is lost with the old rows, so callers that want one must set it afterwards.
// The item data must be valid indices into entries_.
void ProfileConfig::SortList(int column) {
    auto* list = dynamic_cast<win::ReportList*>(Item(kList));
    if (list == nullptr)
        return;
    sortColumn_ = column;
    std::vector<std::size_t> order;
    for (int i = 0; i < list->GetItemCount(); ++i)
        order.push_back(static_cast<std::size_t>(list->GetItemData(i)));
    const auto key = [&](std::size_t i) {
        std::string k = TrimRight(column == 0 ? entries_[i].name : entries_[i].path);
        // Upper and lower case sort together, and the column padding has no influence.
        for (char& c : k)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return k;
    };
    // Being stable, the sort keeps rows with equal keys in the order shown before.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    list->DeleteAllItems();
    for (std::size_t n = 0; n < order.size(); ++n) {
        const int item = list->InsertItem(static_cast<int>(n), TrimRight(entries_[order[n]].name));
        list->SetItemText(item, 1, TrimRight(entries_[order[n]].path));
        list->SetItemData(item, order[n]);
    }
}

// Has to be called after every change of modified_ or of the selection, as the button states are
// not derived anywhere else.
void ProfileConfig::UpdateButtons() {
    if (win::Window* apply = Item(win::cmd::Ok))
        apply->Enable(modified_);
    if (win::Window* cancel = Item(win::cmd::Cancel))
        if (vorla::TextTable* texts = vorla::GetTextTable())
            cancel->SetText(texts->GetControlText("AppConfig", "Btn", modified_ ? "Close" : "Cancel", ""));
    const bool selected = SelectedEntry() >= 0;
    for (int id : {kDelete, kModify})
        if (win::Window* w = Item(id))
            w->Enable(selected);
}

// Gives the index into entries_, not the row, since the two differ once the list is sorted; -1
// without a selection.
int ProfileConfig::SelectedEntry() const {
    const auto* list = dynamic_cast<const win::ReportList*>(Item(kList));
    const int item = list != nullptr ? list->GetNextSelected() : -1;
    return item >= 0 ? static_cast<int>(list->GetItemData(item)) : -1;
}

// Returns the id of the message to show, or null when the path is acceptable. `self` is the entry
// being edited, which must not conflict with itself; a new profile passes -1, which matches no
// entry.
const char* ProfileConfig::RefusePath(const std::string& path, int self) const {
    // A line break would split the profile's line in the table.
    if (path.empty() || HoldsLineBreak(path) || !fs::path(path).is_absolute())
        return "IDE_PROFILE_PATH_REFUSED";
    const fs::path p = Normal(path);
    if (p == p.root_path() || p.relative_path().empty())
        return "IDE_PROFILE_PATH_REFUSED";
    // Not the installation or a folder that holds it, not the running profile's folder or one
    // that holds it, not another profile's folder or one that holds it.
    const std::vector<std::string> guarded = {GetInstallRoot(), GetProfileDirectory()};
    // Tests one direction only: with the installation in "/opt/app", "/opt" and "/opt/app" are
    // refused here, while "/opt/app/users" passes.
    for (const std::string& g : guarded)
        if (!g.empty() && IsWithin(Normal(g), p))
            return "IDE_PROFILE_PATH_REFUSED";
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const std::string other = TrimRight(entries_[i].path);
        if (static_cast<int>(i) == self || other.empty())
            continue;
        const fs::path o = Normal(other);
        // Both directions are tested, because moving or deleting a directory takes its whole tree:
        // with "/srv/a" and "/srv/a/b" as two profiles, removing the first would remove the
        // second.
        if (IsWithin(o, p) || IsWithin(p, o))
            return "IDE_PROFILE_PATH_REFUSED";
    }
    return nullptr;
}

// Shows the given name and path for editing and replaces both once the user confirms, even if the
// name is then refused, so callers pass copies. Only the name is checked here; the path is left to
// RefusePath.
bool ProfileConfig::AskProfile(const char* titleAttribute, std::string& name, std::string& path, int self) {
    NetDlg dialog(this);
    if (vorla::TextTable* texts = vorla::GetTextTable())
        dialog.caption = texts->GetControlText("NetDlg", "Title", titleAttribute, "");
    dialog.userName = name;
    dialog.directory = path;
    if (dialog.DoModal() != win::cmd::Ok)
        return false;
    name = dialog.userName;
    path = vorla::platform::NativePath(dialog.directory);
    // The table keeps a name in 40 columns and one line per profile; the clients find a
    // profile by its name without regard to case.
    if (name.empty() || name.size() > kNameColumns || HoldsLineBreak(name)) {
        vorla::ShowMessage(this, "IDE_PROFILE_NAME_REFUSED", "s", {name});
        return false;
    }
    // Skipping `self` lets a profile keep its name or change only its case.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (static_cast<int>(i) != self && vorla::platform::EqualsNoCase(TrimRight(entries_[i].name), name)) {
            vorla::ShowMessage(this, "IDE_PROFILE_NAME_REFUSED", "s", {name});
            return false;
        }
    return true;
}

// The directory is created before the entry is added, so a refused path or a failed creation
// leaves the table as it was.
void ProfileConfig::OnNew() {
    std::string name, path;
    if (!AskProfile("New", name, path, -1))
        return;
    if (const char* why = RefusePath(path, -1)) {
        vorla::ShowMessage(this, why, "s", {path});
        return;
    }
    if (!CreateDirectoryPath(path, this))
        return;
    ProfileEntry e;
    e.name = name;
    // Padded to the form that names of complete lines have after loading.
    e.name.resize(kNameColumns, ' ');
    e.path = path;
    entries_.push_back(e);
    if (auto* list = dynamic_cast<win::ReportList*>(Item(kList))) {
        // The new row goes to the end, whatever the sort order, and its item data is the index of
        // the entry just added.
        const int item = list->InsertItem(list->GetItemCount(), name);
        list->SetItemText(item, 1, path);
        list->SetItemData(item, entries_.size() - 1);
        // Earlier selections are cleared first, because SelectedEntry takes the first selected row
        // it finds.
        for (int i = list->GetNextSelected(); i >= 0; i = list->GetNextSelected(i))
            list->SetItemState(i, 0, win::lvis::Selected);
        list->SetItemState(item, win::lvis::Selected | win::lvis::Focused, win::lvis::Selected | win::lvis::Focused);
    }
    modified_ = true;
    UpdateButtons();
}

// Yes moves the old directory's content. Another answer except Cancel leads to a second question,
// whether to delete the old directory, after which the new one is created without the old content.
// False means that the caller must keep the entry's old path.
bool ProfileConfig::MoveProfileDirectory(const std::string& from, const std::string& to) {
    const int answer = vorla::ShowMessageAnswer(this, "IDS_RENAME_DIR", "s", {from});
    if (answer == win::cmd::Cancel)
        return false;
    bool ask = answer != win::cmd::Yes;
    if (!ask) {
        if (IsRealDirectory(from)) {
            // RefusePath skips the profile's own entry, so this case is caught here: copying
            // "/srv/a" into "/srv/a/b" would make the copy part of its own source.
            if (IsWithin(Normal(to), Normal(from))) {
                vorla::ShowMessage(this, "IDE_PROFILE_PATH_REFUSED", "s", {to});
                return false;
            }
            std::error_code ec;
            // The copy merges and overwrites, so a target that already holds something is refused.
            if (fs::exists(to, ec) && !fs::is_empty(to, ec)) {
                vorla::ShowMessage(this, "IDE_PROFILE_PATH_REFUSED", "s", {to});
                return false;
            }
            // The old tree is deleted only after a complete copy; a failed copy leaves it whole.
            if (!CopyDirectoryTree(from, to, this))
                return false;
            DeleteDirectoryTree(from);
            return true;
        }
        // A missing directory or a link cannot be moved. The user is told and then gets the second
        // question, as if the move had been declined.
        vorla::ShowMessage(this, "IDE_UNABLE_RENAME", "s", {from});
        ask = true;
    }
    const int old = vorla::ShowMessageAnswer(this, "IDS_DELETE_OLD", "s", {from});
    if (old == win::cmd::Cancel)
        return false;
    if (old == win::cmd::Yes) {
        // Even when there is nothing to delete, the new directory is still created below.
        if (IsRealDirectory(from))
            DeleteDirectoryTree(from);
        else
            vorla::ShowMessage(this, "IDE_UNABLE_DELETE", "s", {from});
    }
    return CreateDirectoryPath(to, this);
}

void ProfileConfig::OnModify() {
    const int index = SelectedEntry();
    if (index < 0)
        return;
    ProfileEntry& e = entries_[static_cast<std::size_t>(index)];
    std::string name = TrimRight(e.name);
    std::string path = TrimRight(e.path);
    const std::string oldName = name;
    const std::string oldPath = path;
    if (!AskProfile("Modify", name, path, index))
        return;
    if (name == oldName && path == oldPath)
        return;
    // A change of the name alone does not touch the disk.
    if (path != oldPath) {
        const char* why = RefusePath(path, index);
        // The old directory may be moved or deleted, so it must satisfy the same rules as the new
        // one. An empty old path has no directory to protect.
        if (why == nullptr && !oldPath.empty())
            why = RefusePath(oldPath, index);
        if (why != nullptr) {
            vorla::ShowMessage(this, why, "s", {why == RefusePath(path, index) ? path : oldPath});
            return;
        }
        if (!MoveProfileDirectory(oldPath, path))
            return;
    }
    // The entry changes only now, after the directory work has succeeded, so each refusal or
    // failure above leaves it as it was.
    e.name = name;
    e.name.resize(kNameColumns, ' ');
    e.path = path;
    if (auto* list = dynamic_cast<win::ReportList*>(Item(kList))) {
        // The row is updated in place and keeps its position even if the new name would sort
        // elsewhere.
        const int item = list->GetNextSelected();
        list->SetItemText(item, 0, name);
        list->SetItemText(item, 1, path);
    }
    modified_ = true;
    UpdateButtons();
}

// Yes deletes the directory and the entry; an answer other than Yes and Cancel removes only the
// entry and leaves the directory on disk.
void ProfileConfig::OnDelete() {
    const int index = SelectedEntry();
    if (index < 0)
        return;
    const std::string path = TrimRight(entries_[static_cast<std::size_t>(index)].path);
    const int answer = vorla::ShowMessageAnswer(this, "IDS_DELETE", "s", {path});
    if (answer == win::cmd::Cancel)
        return;  // nothing changes
    if (answer == win::cmd::Yes) {
        // A refused path stops the whole deletion, entry included. An empty path skips the check
        // and gets the message below, and its entry is still removed.
        if (const char* why = path.empty() ? nullptr : RefusePath(path, index)) {
            vorla::ShowMessage(this, why, "s", {path});
            return;
        }
        if (IsRealDirectory(path))
            DeleteDirectoryTree(path);
        else
            vorla::ShowMessage(this, "IDE_UNABLE_DELETE", "s", {path});
    }
    auto* list = dynamic_cast<win::ReportList*>(Item(kList));
    // The row is remembered before FillList drops the selection.
    int position = list != nullptr ? list->GetNextSelected() : 0;
    // Erasing shifts the indices of later entries, so the item data is stale until FillList has
    // rebuilt the rows.
    entries_.erase(entries_.begin() + index);
    FillList();
    if (list != nullptr && list->GetItemCount() > 0) {
        // The row that moves up into the gap is selected; after deleting the last of five rows,
        // position 4 becomes 3.
        position = std::min(position, list->GetItemCount() - 1);
        list->SetItemState(position, win::lvis::Selected | win::lvis::Focused, win::lvis::Selected | win::lvis::Focused);
    }
    modified_ = true;
    UpdateButtons();
}

bool ProfileConfig::SaveProfiles() {
    std::vector<TableFileLine> lines;
    for (const ProfileEntry& e : entries_) {
        std::string name = e.name;
        // Brings short names to 40 columns, so that with the separating blank each path begins at
        // column 41, where LoadProfiles looks for it.
        name.resize(kNameColumns, ' ');
        lines.push_back(TableFileLine{name + " " + TrimRight(e.path), "\r\n", false});
    }
    std::string header;
    MakeCommonPath(header, {"Hdr", "Profile.hdr"});
    AdminTableFile file;
    if (!file.Save(ProfileTable(), vorla::platform::ResolvePath(header), lines, this))
        return false;
    // Cleared only after a successful write, so a failed save still counts as unsaved changes.
    modified_ = false;
    UpdateButtons();
    return true;
}

void ProfileConfig::OnCancel() {
    // A table that could not be written keeps the window open with the changes (the failure
    // was shown): closing would drop them as though they were saved.
    if (modified_ && vorla::ShowMessage(this, "IDS_SAVE_CHANGES_FOR_FILE", "s", {ProfileTable()}) == 1 &&
        !SaveProfiles())
        return;
    // With an answer other than 1 the table changes are dropped here, but directories already
    // created, moved or deleted stay that way.
    EndDialog(win::cmd::Cancel);
}

bool ProfileConfig::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    // Requires a control handle, so a command with the same number from a menu or accelerator is
    // left to the base class.
    if (code == win::notify::Clicked && control != 0) {
        switch (id) {
            case kNew: OnNew(); return true;
            case kDelete: OnDelete(); return true;
            case kModify: OnModify(); return true;
            default: break;
        }
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

bool ProfileConfig::OnNotify(win::NotifyHeader& header, win::LResult& result) {
    if (static_cast<int>(header.idFrom) == kList) {
        if (header.code == win::notify::ListColumnClick) {
            SortList(static_cast<win::ListViewNotify&>(header).subItem == 1 ? 1 : 0);
            // Sorting has rebuilt the rows without a selection, so the first one is selected
            // before the buttons are updated.
            if (auto* list = dynamic_cast<win::ReportList*>(Item(kList)); list != nullptr && list->GetItemCount() > 0)
                list->SetItemState(0, win::lvis::Selected | win::lvis::Focused, win::lvis::Selected | win::lvis::Focused);
            UpdateButtons();
            return true;
        }
        // Key 46 in the list takes the same path as the Delete button; OnDelete itself returns
        // when nothing is selected.
        if (header.code == win::notify::ListKeyDown && static_cast<win::ListViewNotify&>(header).key == 46) {
            OnDelete();
            return true;
        }
        if (header.code == win::notify::Click || header.code == win::notify::ListItemChanged) {
            // Delete and Modify follow the selection here. The notification is only observed,
            // hence the false.
            UpdateButtons();
            return false;
        }
    }
    return ABaseDialog::OnNotify(header, result);
}

int RunProfileConfig(win::Window* parent) {
    ProfileConfig dialog(parent);
    return dialog.DoModal();
}

}  // namespace vorla::admin
