// The Libraries and Bases pages of the library sheet.
#include <algorithm>
#include <cerrno>
#include <charconv>

#include "core/ClientSettings.h"
#include "core/ServiceRouter.h"
#include "core/TextTable.h"
#include "forms/AGridListCtrl.h"
#include "platform/fs/Files.h"
#include "platform/win/Controls.h"
#include "platform/win/Frames.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/config/AdminOperations.h"
#include "vorlaadm/config/AdminTableFile.h"
#include "vorlaadm/config/LibSheet.h"

namespace vorla::admin {

namespace win = vorla::win;

namespace {

// Takes off blanks at the end only; leading blanks and tabs stay. "AB  " gives "AB", and a text of
// nothing but blanks gives the empty string, which the callers treat as nothing entered.
std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Widens but never cuts: a text already at or over the width comes back as it is, so a column's
// limit has to be kept before this is called.
std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width)
        text.resize(width, ' ');
    return text;
}

// Splits at the first colon: "srv:80" gives "srv" and "80", and "srv" gives "srv" and an empty
// port. "a:b:c" gives the port "b:c", which ValidAddress then refuses as a number.
std::pair<std::string, std::string> SplitAddress(const std::string& address) {
    const std::size_t colon = address.find(':');
    if (colon == std::string::npos)
        return {address, ""};
    return {address.substr(0, colon), address.substr(colon + 1)};
}

// Counts the bytes the text takes in the file's encoding, which can differ from its size in
// memory. A text that cannot be encoded gives npos, larger than any limit, so one test such as ">
// 30" refuses both the too long and the unencodable.
std::size_t CodePageBytes(const std::string& text) {
    std::string bytes;
    return EncodeTableText(text, bytes) ? bytes.size() : std::string::npos;
}

// An equal text is left alone, because setting an edit's text resets its caret and can raise a
// change notice that OnCommand would take for typing. A null window is accepted, so a control the
// form lacks does no harm.
void SetEditText(win::Window* w, const std::string& text) {
    if (w != nullptr && w->Text() != text)
        w->SetText(text);
}

}  // namespace

// --- Libraries ---------------------------------------------------------------------------------

CLibrariesPg::CLibrariesPg(CLibSheet* sheet)
    : CListPage(sheet, kLibrariesTemplate,
                ListPageSpec{kList,
                             6,
                             {{"LibPg.ColCaption.LibCode", 1, 10, true, 5, false},
                              {"LibPg.ColCaption.Port", 2, 0, false, 256, false},
                              {"LibPg.ColCaption.Description", 3, 0, false, 30, false}},
                             {kName, kHost, kPort},
                             "Library.ini"}) {
    AddStatic(6201);
    AddGroupBox(6178);
    AddGroupBox(6248);
    AddStatic(6202);
    AddStatic(6203);
    AddStatic(6247);
    AddEdit(kName, 30);
    AddEdit(kHost, static_cast<int>(kLibraryHostMax));
    AddEdit(kPort, static_cast<int>(kLibraryPortMax));
    AddCheckBox(kApplyToAll);
    AddCheckBox(kApplyToSelected);
}

// The entries belong to the application object and not to the page, so the Bases pages see a
// change here through ComboChoices at once. Without an application an empty table stands in, which
// keeps the returned reference valid. Adding or erasing entries invalidates references taken into
// the table.
std::vector<LibraryEntry>& CLibrariesPg::Table() const {
    static std::vector<LibraryEntry> none;
    AdminApp* app = GetAdminApp();
    return app != nullptr ? app->libraryTable : none;
}

bool CLibrariesPg::Editable() const {
    const AdminApp* app = GetAdminApp();
    return app != nullptr && app->LibraryConfigEditable != 0;
}

// Judges both parts by the room they take in a library line: a host of 20 and a port of 4
// characters count as 37 + 20 + 1 + 4 = 62. An empty host or port passes here, so that an
// unfinished address can be kept; SaveLibraryFile refuses both.
bool CLibrariesPg::ValidAddress(std::string_view host, std::string_view port) {
    // Refuses blanks, control characters and DEL. The cast matters where char is signed: a byte
    // such as 0xE9 would otherwise be negative and count as below the blank.
    auto clean = [](std::string_view text) {
        return std::none_of(text.begin(), text.end(),
                            [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; });
    };
    if (host.size() > kLibraryHostMax || port.size() > kLibraryPortMax || !clean(host) || !clean(port) ||
        37 + host.size() + 1 + port.size() > kLibraryLineMax || host.find(':') != std::string_view::npos)
        return false;
    if (port.empty())
        return true;
    int number = 0;
    // from_chars stops without an error at the first character that is no digit, so the end is
    // compared too: "80a" yields 80 but stops one short and is refused. "70000" parses and fails
    // the range, and a number too big for int fails through ec.
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
    return ec == std::errc() && end == port.data() + port.size() && number >= 1 && number <= 65535;
}

// A missing control, or one that is no button, counts as not ticked.
bool CLibrariesPg::Checked(int id) const {
    const auto* box = dynamic_cast<const win::Button*>(Item(id));
    return box != nullptr && box->GetCheck() == 1;
}

void CLibrariesPg::SetChecked(int id, bool on) {
    if (auto* box = dynamic_cast<win::Button*>(Item(id)))
        box->SetCheck(on ? 1 : 0);
}

bool CLibrariesPg::OnInitDialog() {
    if (!CListPage::OnInitDialog())
        return false;
    const std::pair<int, const char*> texts[] = {
        {6201, "LibPg.Static.Keys"},          {6178, "LibPg.Static.Description"},
        {6202, "LibPg.Static.Hostname"},      {6203, "LibPg.Static.Port"},
        {kApplyToAll, "LibPg.Radio.ApplytoAll"}, {kApplyToSelected, "LibPg.Radio.ApplytoAllSelected"}};
    for (const auto& [id, key] : texts)
        if (win::Window* w = Item(id))
            w->SetText(Text(key));
    if (win::Window* separator = Item(6247))
        separator->SetText(" :");
    SetChecked(kApplyToAll, false);
    // With a read-only table the fields are switched off here, and EnableFields keeps them off
    // later by asking Editable() again.
    if (!Editable())
        for (int id : {kApplyToAll, kApplyToSelected, kName, kHost, kPort})
            if (win::Window* w = Item(id))
                w->Enable(false);
    return true;
}

int CLibrariesPg::Count() const { return static_cast<int>(Table().size()); }

// The row is not checked: callers must keep it between 0 and Count() - 1.
std::string CLibrariesPg::CellText(int row, int column) const {
    const LibraryEntry& e = Table()[static_cast<std::size_t>(row)];
    switch (column) {
        case 0: return e.code;
        case 1: return e.address;
        default: return e.name;
    }
}

// False refuses the text and leaves the entry as it was; true means the entry already holds it.
// Marking the page as modified is not done here.
bool CLibrariesPg::StoreCell(int row, int column, const std::string& text) {
    std::vector<LibraryEntry>& table = Table();
    LibraryEntry& e = table[static_cast<std::size_t>(row)];
    if (column == 1) {
        // The colon is required even though the port may still be empty: "srv:" is accepted and
        // "srv" is not. LoadFields and the save both rely on the colon to tell host from port.
        if (text.find(':') == std::string::npos) {
            vorla::ShowMessage(this, "IDS_NOT_VALID_PORT", "");
            return false;
        }
        const auto [host, port] = SplitAddress(text);
        if (!ValidAddress(host, port)) {
            vorla::ShowMessage(this, "IDE_NOT_VALID_ADDRESS", "s", {text});
            return false;
        }
        e.address = text;
        return true;
    }
    if (column == 2) {
        if (CodePageBytes(text) > 30)
            return false;
        e.name = text;
        return true;
    }
    // The code is what ties a base to its library and what finds the entry again when
    // OnApplyToSelected is undone, so one held by another row is refused. The row itself is
    // skipped, which lets its own code be entered again.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (static_cast<int>(i) != row && table[i].code == text) {
            ReportSystemError(this, "IDE_KEY_ALREADY_EXIST", 0, text);
            return false;
        }
    if (text.empty() || CodePageBytes(text) > 5)
        return false;
    e.code = text;
    e.keyWord = text;
    if (Trimmed(ItemText(kName)).empty())
        e.name = text;
    return true;
}

void CLibrariesPg::LoadFields(int row) {
    if (row < 0 || row >= Count())
        return;
    const LibraryEntry& e = Table()[static_cast<std::size_t>(row)];
    // Filling the fields raises the same notices as typing; while loading_ is set OnCommand
    // neither marks the page nor stores a field.
    loading_ = true;
    SetEditText(Item(kName), Trimmed(e.name));
    if (e.address.find(':') != std::string::npos) {
        const auto [host, port] = SplitAddress(e.address);
        SetEditText(Item(kHost), host);
        SetEditText(Item(kPort), port);
        // Moving to another row ends the chance to undo "apply to all": the tick and the backup
        // go, the applied addresses stay. Loading the same row again, as after a rewrite, keeps
        // both.
        if (row != loadedRow_) {
            SetChecked(kApplyToAll, false);
            allBackup_.clear();
        }
        // selectedCount_ is -1 while nothing is applied to a selection, and otherwise the number
        // of rows selected at the time. Applied to 3 rows with 2 now selected, the tick and its
        // backup are dropped and the new addresses stay.
        if (selectedCount_ >= 0 && static_cast<int>(SelectedRows().size()) != selectedCount_) {
            SetChecked(kApplyToSelected, false);
            selectedBackup_.clear();
            selectedCount_ = -1;
        }
        SetToolBarState(4);
    }
    loadedRow_ = row;
    loading_ = false;
}

void CLibrariesPg::EnableFields(bool enable, bool clear) {
    // Clearing a field raises a change notice, which without the flag would mark the page as
    // modified.
    loading_ = true;
    for (int id : {kName, kHost, kPort})
        if (win::Window* w = Item(id)) {
            if (clear)
                w->SetText("");
            // The caller's wish counts only on an editable table, so a read-only one cannot be
            // unlocked from here.
            w->Enable(enable && Editable());
        }
    loading_ = false;
}

// Forgets how to undo, but undoes nothing: addresses already applied remain in the table.
void CLibrariesPg::DropBackups() {
    SetChecked(kApplyToAll, false);
    SetChecked(kApplyToSelected, false);
    allBackup_.clear();
    selectedBackup_.clear();
    selectedCount_ = -1;
}

// allBackup_ is kept by position, so it must not outlive a change of the rows. With row 0 removed,
// an undo would give each remaining library the address of the one before it.
void CLibrariesPg::BeforeCommand() { DropBackups(); }

void CLibrariesPg::AppendNew() {
    std::vector<LibraryEntry>& table = Table();
    LibraryEntry e;
    e.code = "NEW";
    // The last library's address is taken over as a likely start. In an empty table the address
    // becomes "NEW", which has no colon, so the file cannot be saved until a proper address is
    // entered.
    e.address = table.empty() ? "NEW" : table.back().address;
    table.push_back(std::move(e));
}

bool CLibrariesPg::ConfirmDelete(int) { return vorla::ShowMessage(this, "IDS_SURE_TO_DELETE", "") != 2; }

void CLibrariesPg::RemoveEntry(int row) {
    std::vector<LibraryEntry>& table = Table();
    const std::string code = table[static_cast<std::size_t>(row)].code;
    // The sheet hears of the code while the entry still stands in the table. Bases under that code
    // could not stay in any case, since CBasesPg::OnSetActive drops those whose library is not in
    // the table.
    if (LibSheet() != nullptr)
        LibSheet()->LibraryCodeRemoved(code, this);
    table.erase(table.begin() + row);
}

void CLibrariesPg::SwapEntries(int a, int b) {
    std::vector<LibraryEntry>& table = Table();
    std::swap(table[static_cast<std::size_t>(a)], table[static_cast<std::size_t>(b)]);
}

// Runs when the name field loses the focus. A blank name becomes the code, and a refused one is
// replaced on screen by the stored name.
void CLibrariesPg::StoreName() {
    if (Count() == 0 || current_ < 0 || current_ >= Count())
        return;
    LibraryEntry& e = Table()[static_cast<std::size_t>(current_)];
    std::string name = Trimmed(ItemText(kName));
    if (name.empty())
        name = e.code;
    // The file holds one entry per line, so a line break inside a name would split the entry in
    // two.
    if (CodePageBytes(name) > 30 || HoldsLineBreak(name)) {
        vorla::ShowMessage(this, "IDE_FIELD_NOT_IN_CODE_PAGE", "s", {name});
        SetEditText(Item(kName), Trimmed(e.name));
        return;
    }
    SetEditText(Item(kName), name);
    // The page is not marked here, because OnCommand has already done so at the first typed
    // change.
    e.name = name;
    WriteRow(current_);
}

// Host and port are stored as one address, so leaving either field reads both and checks them
// together. The field argument only says which one to complain about, restore and focus.
void CLibrariesPg::StoreAddressField(int field) {
    if (Count() == 0 || current_ < 0 || current_ >= Count() || !Editable())
        return;
    const std::string host = ItemText(kHost);
    const std::string port = ItemText(kPort);
    LibraryEntry& e = Table()[static_cast<std::size_t>(current_)];
    const std::string value = field == kHost ? host : port;
    if (value.empty()) {
        // The second question comes only if the first is not answered with 1. Deleting needs 1 on
        // the second; every other path leads the focus back to the empty field and leaves the
        // stored address alone.
        if (vorla::ShowMessage(this, "IDS_INSERT_HOST_NAME", "") != 1 &&
            vorla::ShowMessage(this, "IDS_DELETE_ITEM", "") == 1) {
            OnDelete();
            // The return must follow at once: OnDelete can erase the entry that e refers to.
            return;
        }
        if (win::Window* w = Item(field))
            w->SetFocus();
        return;
    }
    if (!ValidAddress(host, port)) {
        vorla::ShowMessage(this, "IDE_NOT_VALID_ADDRESS", "s", {host + ":" + port});
        const auto [oldHost, oldPort] = SplitAddress(e.address);
        // Only the field just left gets its stored part back, and the flag keeps that from
        // counting as an edit.
        loading_ = true;
        SetEditText(Item(field), field == kHost ? oldHost : oldPort);
        loading_ = false;
        if (win::Window* w = Item(field))
            w->SetFocus();
        return;
    }
    const std::string address = host + ":" + port;
    // Merely passing through the fields must not mark the page as modified.
    if (address == e.address)
        return;
    e.address = address;
    WriteRow(current_);
    MarkModified();
}

// The box has already changed when this runs, so its state gives the direction: ticked saves each
// address and overwrites it, unticked puts the saved ones back.
void CLibrariesPg::OnApplyToAll() {
    std::vector<LibraryEntry>& table = Table();
    if (table.empty()) {
        SetChecked(kApplyToAll, false);
        return;
    }
    const std::string address = ItemText(kHost) + ":" + ItemText(kPort);
    if (Checked(kApplyToAll)) {
        if (!ValidAddress(ItemText(kHost), ItemText(kPort))) {
            vorla::ShowMessage(this, "IDE_NOT_VALID_ADDRESS", "s", {address});
            SetChecked(kApplyToAll, false);
            return;
        }
        allBackup_.clear();
        for (LibraryEntry& e : table) {
            allBackup_.push_back(e.address);
            e.address = address;
        }
    } else {
        // Addresses go back by position, and the double bound covers a table and a backup of
        // different lengths. After the backup has been dropped, unticking changes no address.
        for (std::size_t i = 0; i < table.size() && i < allBackup_.size(); ++i)
            table[i].address = allBackup_[i];
        allBackup_.clear();
    }
    for (int i = 0; i < Count(); ++i)
        WriteRow(i);
    MarkModified();
    if (List() != nullptr)
        List()->SetFocus();
}

void CLibrariesPg::OnApplyToSelected() {
    std::vector<LibraryEntry>& table = Table();
    const std::vector<int> rows = SelectedRows();
    if (table.empty() || rows.empty()) {
        SetChecked(kApplyToSelected, false);
        return;
    }
    // Kept so that LoadFields can notice a selection of another size and end the undo.
    selectedCount_ = static_cast<int>(rows.size());
    if (Checked(kApplyToSelected)) {
        const std::string address = ItemText(kHost) + ":" + ItemText(kPort);
        if (!ValidAddress(ItemText(kHost), ItemText(kPort))) {
            vorla::ShowMessage(this, "IDE_NOT_VALID_ADDRESS", "s", {address});
            SetChecked(kApplyToSelected, false);
            selectedCount_ = -1;
            return;
        }
        selectedBackup_.clear();
        for (int row : rows) {
            LibraryEntry& e = table[static_cast<std::size_t>(row)];
            // The code is saved along with the address because selected rows are not contiguous,
            // so a position in this backup says nothing about the row in the table.
            selectedBackup_.emplace_back(e.code, e.address);
            e.address = address;
        }
    } else {
        // The addresses go back to the libraries they were taken from, wherever they stand now.
        for (const auto& [code, address] : selectedBackup_)
            for (LibraryEntry& e : table)
                if (e.code == code)
                    e.address = address;
        selectedBackup_.clear();
    }
    for (int i = 0; i < Count(); ++i)
        WriteRow(i);
    MarkModified();
    if (List() != nullptr)
        List()->SetFocus();
}

// True means the caller may go on, which includes a read-only page and one without changes. After
// a failed save the flag and the backups stay, so the save can be tried again; after a good one
// the ticks can no longer be undone.
bool CLibrariesPg::SaveIfChanged() {
    if (!Editable() || unchanged == 1)
        return true;
    if (!SaveLibraryFile())
        return false;
    unchanged = 1;
    DropBackups();
    return true;
}

// Every line is built and checked before the file is handed over, so the first bad entry stops the
// save with nothing passed on for writing.
bool CLibrariesPg::SaveLibraryFile() {
    if (!Editable())
        return false;
    std::vector<TableFileLine> lines;
    for (const LibraryEntry& e : Table()) {
        const auto [host, port] = SplitAddress(e.address);
        // A library the clients could not reach would be written as if it could.
        if (host.empty() || port.empty() || e.address.find(':') == std::string::npos || !ValidAddress(host, port)) {
            vorla::ShowMessage(this, "IDE_LIBRARY_ADDRESS_INCOMPLETE", "s s", {e.code, e.address});
            return false;
        }
        // This is the line format's own type, with host and port apart and the name in encoded
        // bytes, and not the table entry of the same name that the loop runs over.
        vorla::LibraryEntry line;
        if (!EncodeTableText(Trimmed(e.name), line.name) || line.name.size() > 30) {
            vorla::ShowMessage(this, "IDE_FIELD_NOT_IN_CODE_PAGE", "s", {e.name});
            return false;
        }
        line.code = e.code;
        line.host = host;
        line.port = port;
        lines.push_back(TableFileLine{vorla::FormatLibraryLine(line), "\r\n", false});
    }
    const AdminApp* app = GetAdminApp();
    if (app != nullptr)
        for (const std::string& comment : app->LibraryCommentLines)
            lines.push_back(TableFileLine{comment, "\r\n", false});
    std::string header;
    MakeCommonPath(header, {"Hdr", "Library.hdr"});
    AdminTableFile file;
    return file.Save(FilePath(), vorla::platform::ResolvePath(header), lines, this);
}

bool CLibrariesPg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kName && code == win::notify::EditChange) {
        if (!loading_ && Count() > 0 && Editable())
            MarkModified();
        return true;
    }
    if (code == win::notify::EditKillFocus && !loading_) {
        if (id == kName) {
            StoreName();
            return true;
        }
        if (id == kHost || id == kPort) {
            StoreAddressField(id);
            return true;
        }
    }
    // The form's check boxes report a click as a value taken.
    if ((code == win::notify::Clicked || code == win::notify::ValueTaken) && control != 0) {
        // Commands from a menu or an accelerator carry no control handle, so the test above keeps
        // them from being taken for a click on a box.
        if (id == kApplyToAll) {
            OnApplyToAll();
            return true;
        }
        if (id == kApplyToSelected) {
            OnApplyToSelected();
            return true;
        }
    }
    return CListPage::OnCommand(id, code, control, result);
}

// --- Bases -------------------------------------------------------------------------------------

namespace {

// Both pages run the same CBasesPg code; what differs between them, such as the template, text
// keys and file names, comes from these two records.
const BasesPageSpec kLocatePage{kBasesTemplate, "BasesPg", "LibBase", 6200, "LibCode", "Locate.dat", "Locate.hdr"};
const BasesPageSpec kSearBasePage{kSearBaseTemplate, "SearPg", "OPACBase", 6204, "Libraries", "SearBase.dat",
                                  "SearBase.hdr"};

// Builds a text key: "BasesPg", "Static" and "Keys" give "BasesPg.Static.Keys".
std::string Key(const char* section, const char* control, const char* attribute) {
    return std::string(section) + "." + control + "." + attribute;
}

}  // namespace

CBasesPg::CBasesPg(CLibSheet* sheet) : CBasesPg(sheet, kLocatePage) {}

CBasesPg::CBasesPg(CLibSheet* sheet, const BasesPageSpec& spec)
    : CListPage(sheet, spec.templateId,
                ListPageSpec{kList,
                             7,
                             {{nullptr, 2, 0, true, 20, false},
                              {nullptr, 2, 0, true, 5, true},
                              {nullptr, 3, 0, false, 26, false}},
                             {kDescription, kLibrary},
                             spec.fileName}),
      page_(spec) {
    AddStatic(6201);
    AddGroupBox(6178);
    AddGroupBox(spec.libraryGroup);
    AddEdit(kDescription, 26);
    AddComboBox(kLibrary);
}

std::string CBasesPg::LocateFilePath() {
    std::string path;
    MakeProfileProgramPathFor(7, path, {"Tab", "Locate.dat"});
    return vorla::platform::ResolvePath(path);
}

// The profile's own file is the only one written. ReadLocateFile may start from the installed
// copy, and the first save then gives the profile a file of its own.
std::string CBasesPg::DataFilePath() const {
    std::string path;
    MakeProfileCommonPath(path, {"Tab", page_.fileName});
    return vorla::platform::ResolvePath(path);
}

CSearPg::CSearPg(CLibSheet* sheet) : CBasesPg(sheet, kSearBasePage) {}

std::string CSearPg::SearBaseFilePath() {
    std::string path;
    MakeProfileCommonPath(path, {"Tab", "SearBase.dat"});
    return vorla::platform::ResolvePath(path);
}

void CBasesPg::ReadLocateFile() {
    bases.clear();
    commentLines.clear();
    std::string path = DataFilePath();
    if (!vorla::platform::PathExists(path)) {
        // The clients take the installation's copy until the profile has its own.
        std::string installed;
        MakeCommonPath(installed, {"Tab", page_.fileName});
        installed = vorla::platform::ResolvePath(installed);
        if (!vorla::platform::PathExists(installed))
            return;
        path = installed;
    }
    const std::optional<std::string> bytes = vorla::platform::ReadFile(path);
    if (!bytes) {
        ReportSystemError(this, "IDE_FAILED_TO_OPEN_FILE", EACCES, path);
        return;
    }
    // Lines starting with "!" ahead of the first other line are the header and are not kept, as
    // the save names a header file of its own. Later ones are kept as comments.
    bool header = true;
    std::string_view rest = *bytes;
    while (!rest.empty()) {
        const std::size_t lf = rest.find('\n');
        // Without a further line feed lf is npos and substr takes all that is left, so a last line
        // without an ending is read too.
        std::string_view line = rest.substr(0, lf);
        rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        if (line.front() == '!') {
            if (!header)
                commentLines.emplace_back(line);
            continue;
        }
        header = false;
        // Columns are counted in raw bytes, before decoding: description 0 to 25, code 27 to 46,
        // library 48 to 52, with a blank between them. The test for a short line is needed because
        // substr throws when it starts past the end.
        auto field = [&](std::size_t from, std::size_t width) {
            return from < line.size() ? Trimmed(std::string(line.substr(from, width))) : std::string();
        };
        BaseEntry e;
        e.description = DecodeTableText(Trimmed(std::string(line.substr(0, 26))));
        e.code = field(27, 20);
        e.library = field(48, 5);
        if (e.code.empty() || e.library.empty())
            continue;
        // The untouched line is kept so that an entry nobody edits is written back byte for byte;
        // the tail carries whatever follows the library column through an edit.
        e.line = std::string(line);
        e.tail = line.size() > 53 ? std::string(line.substr(53)) : std::string();
        bases.push_back(std::move(e));
    }
    unchanged = 1;
}

std::vector<std::string> CBasesPg::ComboChoices() const {
    std::vector<std::string> codes;
    if (const AdminApp* app = GetAdminApp())
        for (const LibraryEntry& e : app->libraryTable)
            codes.push_back(e.code);
    return codes;
}

void CBasesPg::FillCombo() {
    auto* combo = dynamic_cast<win::ComboBox*>(Item(kLibrary));
    if (combo == nullptr)
        return;
    combo->ResetContent();
    for (const std::string& code : ComboChoices())
        combo->AddString(code);
}

bool CBasesPg::OnInitDialog() {
    if (!CListPage::OnInitDialog())
        return false;
    FillCombo();
    if (auto* combo = dynamic_cast<win::ComboBox*>(Item(kLibrary)))
        combo->LimitText(5);
    const std::pair<int, std::string> texts[] = {{6201, Key(page_.section, "Static", "Keys")},
                                                 {6178, Key(page_.section, "Static", "Description")},
                                                 {page_.libraryGroup, Key(page_.section, "Static", page_.libraryLabel)}};
    for (const auto& [id, key] : texts)
        if (win::Window* w = Item(id))
            w->SetText(Text(key.c_str()));
    if (AGridListCtrl* list = List()) {
        const std::string captions[] = {Key(page_.section, "ColCaption", page_.codeCaption),
                                        Key(page_.section, "ColCaption", "LibCode"),
                                        Key(page_.section, "ColCaption", "Description")};
        for (int c = 0; c < 3; ++c)
            list->SetColumnHeading(c, Text(captions[c].c_str()));
    }
    return true;
}

// Also brings the combo up to date, since the Libraries page may have changed the table in the
// meantime. Libraries are matched by exact code, so one that was renamed counts as gone too.
void CBasesPg::OnSetActive() {
    // A database whose library is no longer in the table goes.
    const std::vector<std::string> codes = ComboChoices();
    const auto before = bases.size();
    std::erase_if(bases, [&](const BaseEntry& e) { return std::find(codes.begin(), codes.end(), e.library) == codes.end(); });
    // Dropped bases count as a change, so the next save writes the file without them.
    if (bases.size() != before)
        unchanged = 0;
    FillCombo();
    CListPage::OnSetActive();
}

void CBasesPg::LibraryCodeRemoved(const std::string& code) {
    const auto before = bases.size();
    std::erase_if(bases, [&](const BaseEntry& e) { return e.library == code; });
    if (bases.size() != before) {
        unchanged = 0;
        SetModified(true);
    }
}

std::string CBasesPg::CellText(int row, int column) const {
    const BaseEntry& e = bases[static_cast<std::size_t>(row)];
    switch (column) {
        case 0: return e.code;
        case 1: return e.library;
        default: return e.description;
    }
}

bool CBasesPg::StoreCell(int row, int column, const std::string& text) {
    BaseEntry& e = bases[static_cast<std::size_t>(row)];
    if (column == 0) {
        // An entry without a code would be skipped when the file is next read, so an empty one is
        // refused.
        if (text.empty() || text.find(' ') != std::string::npos)
            return false;
        for (std::size_t i = 0; i < bases.size(); ++i)
            if (static_cast<int>(i) != row && bases[i].code == text) {
                ReportSystemError(this, "IDE_KEY_ALREADY_EXIST", 0, text);
                return false;
            }
        e.code = text;
        if (Trimmed(ItemText(kDescription)).empty())
            e.description = text.substr(0, 26);
    } else if (column == 1) {
        const std::vector<std::string> codes = ComboChoices();
        if (std::find(codes.begin(), codes.end(), text) == codes.end()) {
            ReportSystemError(this, "IDE_NOT_EXIST", 0, text);
            return false;
        }
        e.library = text;
    } else {
        if (CodePageBytes(text) > 26)
            return false;
        e.description = text;
    }
    // Reached only when a value was taken. From now on the save builds the line from the fields
    // and no longer uses the one that was read.
    e.edited = true;
    return true;
}

// AppendNew takes the first library of the table without looking, so it may run only while this
// holds.
bool CBasesPg::CanAdd() const {
    const AdminApp* app = GetAdminApp();
    return app != nullptr && !app->libraryTable.empty();
}

void CBasesPg::AppendNew() {
    BaseEntry e;
    e.code = "NEW";
    e.library = ComboChoices().front();
    e.edited = true;
    bases.push_back(std::move(e));
}

bool CBasesPg::ConfirmDelete(int row) {
    return vorla::ShowMessage(this, "IDS_BASE_DELETE", "s s", {bases[static_cast<std::size_t>(row)].code, FilePath()}) != 2;
}

void CBasesPg::RemoveEntry(int row) { bases.erase(bases.begin() + row); }

void CBasesPg::SwapEntries(int a, int b) { std::swap(bases[static_cast<std::size_t>(a)], bases[static_cast<std::size_t>(b)]); }

void CBasesPg::LoadFields(int row) {
    if (row < 0 || row >= Count())
        return;
    const BaseEntry& e = bases[static_cast<std::size_t>(row)];
    loading_ = true;
    SetEditText(Item(kDescription), e.description);
    if (auto* combo = dynamic_cast<win::ComboBox*>(Item(kLibrary))) {
        const int at = combo->FindStringExact(-1, e.library);
        combo->SetCurSel(at);
        // Selecting index -1 empties the combo, so a library missing from the list is written in
        // as plain text afterwards, not before.
        if (at < 0)
            combo->SetText(e.library);
    }
    loading_ = false;
}

void CBasesPg::EnableFields(bool enable, bool clear) {
    loading_ = true;
    for (int id : {kDescription, kLibrary})
        if (win::Window* w = Item(id)) {
            if (clear) {
                if (auto* combo = dynamic_cast<win::ComboBox*>(w))
                    combo->SetCurSel(-1);
                w->SetText("");
            }
            w->Enable(enable);
        }
    loading_ = false;
}

void CBasesPg::StoreDescription() {
    if (Count() == 0 || current_ < 0 || current_ >= Count())
        return;
    BaseEntry& e = bases[static_cast<std::size_t>(current_)];
    std::string text = Trimmed(ItemText(kDescription));
    // A blank description becomes the code, cut to the column's 26 bytes.
    if (text.empty())
        text = e.code.substr(0, 26);
    if (CodePageBytes(text) > 26 || HoldsLineBreak(text)) {
        vorla::ShowMessage(this, "IDE_FIELD_NOT_IN_CODE_PAGE", "s", {text});
        loading_ = true;
        SetEditText(Item(kDescription), e.description);
        loading_ = false;
        return;
    }
    loading_ = true;
    SetEditText(Item(kDescription), text);
    loading_ = false;
    if (text != e.description) {
        e.description = text;
        e.edited = true;
        MarkModified();
    }
    WriteRow(current_);
}

void CBasesPg::StoreLibraryField() {
    const std::vector<int> rows = SelectedRows();
    auto* combo = dynamic_cast<win::ComboBox*>(Item(kLibrary));
    if (Count() == 0 || rows.empty() || combo == nullptr)
        return;
    BaseEntry& e = bases[static_cast<std::size_t>(rows.front())];
    int at = combo->GetCurSel();
    // A picked item wins; with none picked (-1) the typed text counts. Only a to z are raised to
    // capitals, so "ab1" becomes "AB1".
    std::string text = at >= 0 ? combo->GetLBText(at) : combo->Text();
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; });
    at = combo->FindStringExact(-1, text);
    // The combo's search ignores letter case, so the item found is compared once more and only the
    // exact spelling is accepted.
    if (at < 0 || combo->GetLBText(at) != text) {
        ReportSystemError(this, "IDE_NOT_EXIST", 0, text);
        loading_ = true;
        combo->SetCurSel(combo->FindStringExact(-1, e.library));
        loading_ = false;
        combo->SetFocus();
        return;
    }
    if (text != e.library) {
        e.library = text;
        e.edited = true;
        MarkModified();
    }
    WriteRow(rows.front());
}

bool CBasesPg::SaveIfChanged() {
    if (unchanged == 1)
        return true;
    if (!SaveLocateFile())
        return false;
    unchanged = 1;
    return true;
}

bool CBasesPg::SaveLocateFile() {
    if (unchanged == 1)
        return true;
    if (bases.empty()) {
        // An empty list would leave the locate function nothing: the file keeps its rows.
        vorla::ShowMessage(this, "IDS_EMPTY_TABLE_NOT_SAVED", "s", {DataFilePath()});
        return true;
    }
    std::vector<TableFileLine> lines;
    for (const BaseEntry& e : bases) {
        // Lines that were read and not edited go back unchanged, which keeps even spacing that
        // rebuilding would lose. New entries have no such line and are always built.
        if (!e.edited && !e.line.empty()) {
            lines.push_back(TableFileLine{e.line, "\r\n", true});
            continue;
        }
        std::string description;
        if (!EncodeTableText(e.description, description)) {
            vorla::ShowMessage(this, "IDE_FIELD_NOT_IN_CODE_PAGE", "s", {e.description});
            return false;
        }
        // Mirrors the columns of ReadLocateFile: 26 + 1 puts the code at 27, and 20 + 1 more puts
        // the library at 48.
        std::string line = Padded(description, 26) + " " + Padded(e.code, 20) + " ";
        // The library is padded only when something follows: "AB" becomes "AB" and three blanks,
        // so that the tail starts at 53 again. Without a tail the line ends with the library.
        line += e.tail.empty() ? e.library : Padded(e.library, 5) + e.tail;
        lines.push_back(TableFileLine{line, "\r\n", false});
    }
    // Comments are gathered behind the entries, wherever they stood between them when read.
    for (const std::string& comment : commentLines)
        lines.push_back(TableFileLine{comment, "\r\n", true});
    std::string header;
    MakeCommonPath(header, {"Hdr", page_.headerName});
    AdminTableFile file;
    return file.Save(DataFilePath(), vorla::platform::ResolvePath(header), lines, this);
}

bool CBasesPg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kDescription && code == win::notify::EditChange) {
        if (!loading_ && Count() > 0)
            MarkModified();
        return true;
    }
    if (id == kDescription && code == win::notify::EditKillFocus && !loading_) {
        StoreDescription();
        return true;
    }
    // Choosing an item stores nothing yet. It moves the focus to the list, and the combo's loss of
    // focus then brings StoreLibraryField, so picked and typed codes pass the same check.
    if (id == kLibrary && code == win::notify::ComboSelChange && !loading_) {
        if (Count() > 0 && List() != nullptr)
            List()->SetFocus();
        return true;
    }
    if (id == kLibrary && code == win::notify::ComboKillFocus && !loading_) {
        StoreLibraryField();
        return true;
    }
    return CListPage::OnCommand(id, code, control, result);
}

}  // namespace vorla::admin
