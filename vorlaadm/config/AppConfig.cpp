#include "vorlaadm/config/AppConfig.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>

#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/ColumnSets.h"
#include "forms/FontTable.h"
#include "platform/fs/Files.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/config/AdminOperations.h"
#include "vorlaadm/config/AdminTableFile.h"
#include "vorlaadm/config/MSFlexGrid.h"
#include "vorlaadm/config/PrintConfig.h"

namespace vorla::admin {

namespace win = vorla::win;

namespace {

constexpr win::Color kDiffers = win::Rgb(192, 192, 192);
constexpr win::Color kEqual = win::Rgb(255, 255, 255);
constexpr win::Color kStandardText = win::Rgb(156, 0, 0);

bool IsUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        std::size_t extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 9;
        if (extra == 9 || (extra == 1 && c < 0xC2) || i + extra >= bytes.size() + (extra == 0 ? 1 : 0))
            return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

// --- The file --------------------------------------------------------------------------------------

void ParseIniFile(std::string_view bytes, IniFileImage& image, bool current) {
    image = IniFileImage{};
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        std::string_view line = bytes.substr(0, lf);
        std::string end = lf == std::string_view::npos ? "" : "\n";
        if (!line.empty() && line.back() == '\r' && lf != std::string_view::npos) {
            line.remove_suffix(1);
            end = "\r\n";
        }
        image.lines.emplace_back(line);
        image.ends.push_back(end);
        bytes = lf == std::string_view::npos ? std::string_view() : bytes.substr(lf + 1);
    }
    std::string section;
    for (std::size_t n = 0; n < image.lines.size(); ++n) {
        const std::string_view raw = Trim(image.lines[n]);
        if (raw.empty() || raw.front() == ';')
            continue;
        const bool utf8 = IsUtf8(raw);
        const std::string shown = utf8 ? std::string(raw) : DecodeTableText(raw);
        IniEntry entry;
        entry.lineNumber = static_cast<int>(n);
        entry.utf8 = utf8;
        if (raw.front() == '[') {
            section = shown;
            entry.section = shown;
            entry.line = shown;
            image.entries.push_back(std::move(entry));
            continue;
        }
        const std::size_t equals = raw.find('=');
        if (equals == std::string_view::npos || equals == 0)
            continue;
        const std::string_view keyBytes = raw.substr(0, equals);
        const std::string_view valueBytes = raw.substr(equals + 1);
        entry.keyBytes = std::string(keyBytes);
        entry.key = utf8 ? std::string(keyBytes) : DecodeTableText(keyBytes);
        entry.value = utf8 ? std::string(valueBytes) : DecodeTableText(valueBytes);
        entry.line = shown;
        entry.section = section;
        if (current)
            entry.savedValue = entry.value;
        image.entries.push_back(std::move(entry));
    }
}

bool BuildIniFile(const IniFileImage& image, std::string& out, std::string& refused) {
    std::vector<std::string> lines = image.lines;
    for (const IniEntry& entry : image.entries) {
        if (entry.modified != 1 || entry.key.empty() || entry.lineNumber < 0)
            continue;
        std::string value;
        if (HoldsLineBreak(entry.value) || (entry.utf8 ? false : !EncodeTableText(entry.value, value))) {
            refused = entry.key;
            return false;
        }
        if (entry.utf8)
            value = entry.value;
        lines[static_cast<std::size_t>(entry.lineNumber)] = entry.keyBytes + "=" + value;
    }
    out.clear();
    for (std::size_t n = 0; n < lines.size(); ++n)
        out += lines[n] + image.ends[n];
    return true;
}

// --- The dialog --------------------------------------------------------------------------------------

std::string AppConfig::CurrentPath(const std::string& application) {
    std::string path;
    MakeProfileProgramPathFor(ProgramKindOfApplication(application), path, {"tab", application + ".ini"});
    return path;
}

std::string AppConfig::StandardPath(const std::string& application) {
    std::string path;
    MakeProgramPathFor(ProgramKindOfApplication(application), path, {"tab", "xxx_tab", application + ".ini"});
    return path;
}

AppConfig::AppConfig(win::Window* parent)
    : ABaseDialog(parent, "AppConfig", (RegisterAdminTemplates(), kAppConfigTemplate)) {
    AddStatic(kApplicationsTitle);
    AddStatic(kPath);
    AddButton(kSave);
    AddButton(kDefValue);
    AddButton(kHelp);
    AddButton(win::cmd::Cancel);
    AddPlainListBox(kApplications);
    AddControl(kGrid, std::make_unique<CMSFlexGrid>(), BDLG_GRID_LISTCTRL);
}

AppConfig::~AppConfig() = default;

const win::MessageMap& AppConfig::ClassMessageMap() {
    using D = AppConfig;
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                     {
                                         win::MapMessage(kCellChanged, &D::OnCellChanged),
                                         win::MapMessage(win::msg::Size, &D::OnSizeMessage),
                                     }};
    return map;
}

CMSFlexGrid* AppConfig::Grid() const { return dynamic_cast<CMSFlexGrid*>(Item(kGrid)); }

bool AppConfig::OnInitDialog() {
    const bool result = ABaseDialog::OnInitDialog();
    if (FontTable* fonts = GetFontTable()) {
        FontDescription font;
        fonts->Find(font, "WindowControls", "", 0, 0);
        faceName_ = font.face;
    }
    const AdminApp* app = GetAdminApp();
    if (app == nullptr || app->ApplicationNames.empty()) {
        EndDialog(win::cmd::Cancel);
        return true;
    }
    names_ = app->ApplicationNames;
    displays_ = app->ApplicationDescriptions;
    displays_.resize(names_.size());
    hasStandard_.assign(names_.size(), 1);
    EnableButton(kSave, false);
    for (std::size_t i = 0; i < names_.size();)
        if (LoadIniPair(i))
            ++i;
    if (names_.empty()) {
        EndDialog(win::cmd::Cancel);
        return true;
    }
    if (auto* list = dynamic_cast<win::ListBox*>(Item(kApplications)))
        for (const std::string& display : displays_)
            list->AddString(display);
    EnableButton(kDefValue, false);
    SelectInList(0);
    CMSFlexGrid& grid = *Grid();
    grid.SetCols(4);
    grid.SetRows(1);
    const win::Rect work = win::WorkAreaRect();
    Move(win::Rect{work.left + 50, work.top + 75, work.left + 50 + work.Width() - 100,
                   work.top + 75 + work.Height() - 150});
    Layout();
    ShowApplication();
    grid.SetRow(0);
    for (int c : {1, 2}) {
        grid.SetCol(c);
        grid.SetCellFontName(faceName_);
    }
    return result;
}

bool AppConfig::LoadIniPair(std::size_t index) {
    const std::string& name = names_[index];
    const std::string path = CurrentPath(name);
    int error = 0;
    std::optional<std::string> bytes = ReadFileReportingError(path, error);
    if (!bytes) {
        // Without a profile copy the clients read the installation's file: it is the
        // one in force, and Save makes the profile's copy from it.
        std::string installed;
        MakeProgramPathFor(ProgramKindOfApplication(name), installed, {"tab", name + ".ini"});
        if (!path.empty())
            bytes = vorla::platform::ReadFile(installed);
    }
    if (!bytes) {
        ReportSystemError(this, "IDE_FAILED_TO_OPEN_FILE", error, path);
        names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(index));
        displays_.erase(displays_.begin() + static_cast<std::ptrdiff_t>(index));
        hasStandard_.erase(hasStandard_.begin() + static_cast<std::ptrdiff_t>(index));
        return false;
    }
    IniFileImage current;
    ParseIniFile(*bytes, current, true);
    current_.push_back(std::move(current));
    IniFileImage standard;
    if (const auto standardBytes = vorla::platform::ReadFile(StandardPath(name)))
        ParseIniFile(*standardBytes, standard, false);
    else
        hasStandard_[index] = 0;
    standard_.push_back(std::move(standard));
    return true;
}

void AppConfig::SelectInList(int index) {
    if (auto* list = dynamic_cast<win::ListBox*>(Item(kApplications)))
        list->SetCurSel(index);
}

void AppConfig::SetCancelCaption(const char* attribute) {
    vorla::TextTable* texts = vorla::GetTextTable();
    if (win::Window* cancel = Item(win::cmd::Cancel); cancel != nullptr && texts != nullptr)
        cancel->SetText(texts->GetControlText("AppConfig", "Btn", attribute, ""));
}

void AppConfig::EnableButton(int id, bool on) {
    if (win::Window* w = Item(id))
        w->Enable(on);
}

void AppConfig::SetCaptions() {
    CMSFlexGrid& grid = *Grid();
    vorla::TextTable* texts = vorla::GetTextTable();
    grid.SetTextMatrix(0, 1, texts != nullptr ? texts->GetControlText("AppConfig", "ColCaption", "Current", "") : "");
    grid.SetTextMatrix(0, 2, texts != nullptr ? texts->GetControlText("AppConfig", "ColCaption", "Standard", "") : "");
    grid.SetRows(1);
    if (texts != nullptr && shown_ >= 0)
        if (win::Window* label = Item(kPath)) {
            // The entry is a format for one text; any other conversion gets nothing to read.
            const std::string format = texts->GetControlText("AppConfig", "Static", "Path", "s");
            label->SetText(vorla::FormatWithArgs(format, {CurrentPath(names_[static_cast<std::size_t>(shown_)])}, 1000));
        }
}

void AppConfig::ShowApplication() {
    auto* list = dynamic_cast<win::ListBox*>(Item(kApplications));
    const int selection = list != nullptr ? list->GetCurSel() : -1;
    if (selection < 0)
        return;
    if (shown_ >= 0 && selection != shown_ && clean_ == 0) {
        switch (vorla::ShowMessage(this, "IDS_SAVE_CHANGES_YNC", "")) {
            case 1:
                if (!OnSave()) {
                    SelectInList(shown_);  // the changes are not lost to the switch
                    return;
                }
                break;
            case 2:
                DiscardChanges();
                clean_ = 1;
                break;
            default:
                SelectInList(shown_);
                return;
        }
    }
    SetCancelCaption("Cancel");
    shown_ = selection;
    selectedRow_ = -1;
    EnableButton(kDefValue, false);
    CMSFlexGrid& grid = *Grid();
    grid.Clear();
    SetCaptions();
    const auto index = static_cast<std::size_t>(shown_);
    std::vector<IniEntry>& current = current_[index].entries;
    std::vector<IniEntry>& standard = standard_[index].entries;
    const bool withStandard = hasStandard_[index] != 0;
    for (IniEntry& entry : standard)
        entry.matched = 0;
    if (withStandard) {
        const std::size_t length = std::max(current.size(), standard.size());
        current.resize(length);
        standard.resize(length);
    }
    grid.Show(false);
    int row = 1;
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (withStandard && i > 0 && current[i].section != current[i - 1].section)
            row = InsertUnpairedStandard(current[i - 1].section, row);
        grid.SetRows(row + 1);
        grid.SetTextMatrix(row, 1, current[i].line);
        grid.SetTextMatrix(row, 3, std::to_string(i));
        if (withStandard) {
            bool found = false;
            const std::string line = FindStandardLine(current[i].section, current[i].key, &found);
            grid.SetTextMatrix(row, 2, found ? line : std::string());
            if (found) {
                grid.SetRow(row);
                grid.SetCol(2);
                grid.SetCellForeColor(kStandardText);
            }
        }
        ++row;
    }
    if (withStandard) {
        for (int r = 1; r < grid.GetRows(); ++r)
            for (int c = 1; c < grid.GetCols(); ++c) {
                grid.SetRow(r);
                grid.SetCol(c);
                grid.SetCellFontName(faceName_);
            }
        MarkDifferences();
    }
    grid.Show(true);
}

std::string AppConfig::FindStandardLine(const std::string& section, const std::string& key, bool* found) {
    *found = false;
    for (IniEntry& entry : standard_[static_cast<std::size_t>(shown_)].entries)
        if (entry.section == section && entry.key == key) {
            entry.matched = 1;
            *found = true;
            return entry.line;
        }
    return {};
}

int AppConfig::InsertUnpairedStandard(const std::string& section, int row) {
    CMSFlexGrid& grid = *Grid();
    for (IniEntry& entry : standard_[static_cast<std::size_t>(shown_)].entries) {
        if (entry.section != section || entry.matched != 0)
            continue;
        grid.SetRows(row + 1);
        grid.SetTextMatrix(row, 2, entry.line);
        grid.SetTextMatrix(row, 1, "");
        grid.SetTextMatrix(row, 3, "");
        entry.matched = 1;
        ++row;
    }
    return row;
}

int AppConfig::EntryOfRow(int row) const {
    const std::string text = Grid()->GetTextMatrix(row, 3);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9)
        return -1;
    const int index = std::stoi(text);
    return index < static_cast<int>(current_[static_cast<std::size_t>(shown_)].entries.size()) ? index : -1;
}

void AppConfig::MarkDifferences() {
    CMSFlexGrid& grid = *Grid();
    const auto index = static_cast<std::size_t>(shown_);
    std::map<int, int> rowOf;
    for (int r = 1; r < grid.GetRows(); ++r)
        if (const int e = EntryOfRow(r); e >= 0)
            rowOf[e] = r;
    const auto& current = current_[index].entries;
    const auto& standard = standard_[index].entries;
    for (std::size_t i = 0; i < current.size(); ++i) {
        const auto at = rowOf.find(static_cast<int>(i));
        if (at == rowOf.end())
            continue;
        for (const IniEntry& s : standard) {
            if (s.section != current[i].section || s.key != current[i].key)
                continue;
            const bool equal = s.value == current[i].value;
            grid.SetRow(at->second);
            for (int c : {1, 2}) {
                grid.SetCol(c);
                grid.SetCellBackColor(equal ? kEqual : kDiffers);
            }
            grid.SetTextMatrix(at->second, 0, equal ? " " : "X");
        }
    }
}

// --- Editing -------------------------------------------------------------------------------------

void AppConfig::EndEdit() {
    CMSFlexGrid* grid = Grid();
    if (grid != nullptr && (grid->editRow != -1 || (editRow_ != -1 && editColumn_ != -1)))
        grid->EndCellEdit();
    editRow_ = -1;
    editColumn_ = -1;
}

void AppConfig::OnGridDblClick() {
    CMSFlexGrid& grid = *Grid();
    editRow_ = grid.editRow;
    editColumn_ = grid.editCol;
    if (editColumn_ != 1 || editRow_ < 1) {
        grid.EndCellEdit();
        editRow_ = editColumn_ = -1;
        return;
    }
    const int e = EntryOfRow(editRow_);
    const auto& entries = current_[static_cast<std::size_t>(shown_)].entries;
    if (e < 0 || entries[static_cast<std::size_t>(e)].section == entries[static_cast<std::size_t>(e)].line ||
        entries[static_cast<std::size_t>(e)].key.empty()) {
        grid.EndCellEdit();
        editRow_ = editColumn_ = -1;
        return;
    }
    // The key is not edited: the edit holds the value.
    if (auto* edit = dynamic_cast<win::Edit*>(grid.CellEdit())) {
        edit->SetText(entries[static_cast<std::size_t>(e)].value);
        edit->SetSel(0, -1);
        edit->SetFocus();
    }
}

win::LResult AppConfig::OnCellChanged(win::WParam rowParam, win::LParam) {
    const int row = static_cast<int>(rowParam);
    editRow_ = editColumn_ = -1;
    if (shown_ < 0 || row < 1)
        return 0;
    const int e = EntryOfRow(row);
    if (e < 0)
        return 0;
    CMSFlexGrid& grid = *Grid();
    IniEntry& entry = current_[static_cast<std::size_t>(shown_)].entries[static_cast<std::size_t>(e)];
    const std::string text = grid.GetTextMatrix(row, 1);
    if (text == entry.value || HoldsLineBreak(text)) {
        grid.SetTextMatrix(row, 1, entry.line);
        return 0;
    }
    entry.value = text;
    entry.line = entry.key + "=" + text;
    entry.modified = 1;
    SetCancelCaption("Cancel");
    grid.SetTextMatrix(row, 1, entry.line);
    EnableButton(kSave, true);
    clean_ = 0;
    if (hasStandard_[static_cast<std::size_t>(shown_)] != 0)
        MarkDifferences();
    return 1;
}

void AppConfig::OnGridSelChange() {
    if (shown_ < 0 || hasStandard_[static_cast<std::size_t>(shown_)] == 0)
        return;
    CMSFlexGrid& grid = *Grid();
    const int row = grid.GetRow();
    const int e = EntryOfRow(row);
    if (e < 0)
        return;
    EnableButton(kDefValue, grid.GetTextMatrix(row, 0) == "X");
    const IniEntry& entry = current_[static_cast<std::size_t>(shown_)].entries[static_cast<std::size_t>(e)];
    selectedRow_ = entry.section == entry.line || entry.key.empty() ? -1 : row;
}

void AppConfig::OnDefValue() {
    if (selectedRow_ < 0 || shown_ < 0)
        return;
    EndEdit();
    const int e = EntryOfRow(selectedRow_);
    if (e < 0)
        return;
    IniEntry& entry = current_[static_cast<std::size_t>(shown_)].entries[static_cast<std::size_t>(e)];
    bool found = false;
    const std::string line = FindStandardLine(entry.section, entry.key, &found);
    const std::size_t equals = line.find('=');
    if (!found || equals == std::string::npos)
        return;
    entry.line = line;
    entry.value = line.substr(equals + 1);
    entry.modified = 1;
    CMSFlexGrid& grid = *Grid();
    grid.SetTextMatrix(selectedRow_, 1, entry.line);
    grid.SetTextMatrix(selectedRow_, 0, " ");
    grid.SetRow(selectedRow_);
    for (int c : {1, 2}) {
        grid.SetCol(c);
        grid.SetCellBackColor(kEqual);
    }
    EnableButton(kDefValue, false);
    EnableButton(kSave, true);
    clean_ = 0;
}

bool AppConfig::OnSave() {
    EndEdit();
    if (clean_ == 1 || shown_ < 0)
        return true;
    IniFileImage& image = current_[static_cast<std::size_t>(shown_)];
    std::string bytes;
    std::string refused;
    if (!BuildIniFile(image, bytes, refused)) {
        vorla::ShowMessage(this, "IDE_FIELD_NOT_IN_CODE_PAGE", "s", {refused});
        return false;
    }
    const std::string path = vorla::platform::ResolvePath(CurrentPath(names_[static_cast<std::size_t>(shown_)]));
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    errno = 0;
    if (path.empty() || !ReplaceFileAtomically(path, bytes)) {
        ReportSystemError(this, "IDE_FAILED_TO_SAVE_CHANGES", errno, path);
        return false;  // the marks and Save stay
    }
    for (IniEntry& entry : image.entries) {
        if (entry.modified != 1)
            continue;
        if (entry.lineNumber >= 0 && !entry.key.empty()) {
            std::string value = entry.value;
            if (!entry.utf8)
                EncodeTableText(entry.value, value);
            image.lines[static_cast<std::size_t>(entry.lineNumber)] = entry.keyBytes + "=" + value;
        }
        entry.modified = 0;
        entry.savedValue = entry.value;
    }
    clean_ = 1;
    SetCancelCaption("Close");
    EnableButton(kSave, false);
    return true;
}

void AppConfig::DiscardChanges() {
    if (shown_ < 0)
        return;
    for (IniEntry& entry : current_[static_cast<std::size_t>(shown_)].entries) {
        if (entry.modified != 1)
            continue;
        entry.value = entry.savedValue;
        entry.line = entry.key + "=" + entry.savedValue;
        entry.modified = 0;
    }
    EnableButton(kSave, false);
}

void AppConfig::OnOK() {
    // Enter ends an edit; it never closes the dialog.
    EndEdit();
}

void AppConfig::OnCancel() {
    EndEdit();
    if (shown_ >= 0 && clean_ == 0) {
        switch (vorla::ShowMessage(this, "IDS_SAVE_CHANGES_YNC", "")) {
            case 1:
                if (!OnSave())
                    return;  // nothing was saved: the dialog stays open
                break;
            case 2: break;
            default: SelectInList(shown_); return;
        }
    }
    EndDialog(win::cmd::Cancel);
}

// --- Layout --------------------------------------------------------------------------------------

void AppConfig::Layout() {
    win::Window* save = Item(kSave);
    CMSFlexGrid* grid = Grid();
    if (save == nullptr || grid == nullptr)
        return;
    const win::Rect client = ClientRect();
    const int bw = std::max(save->WindowRect().Width(), 75);
    const int bh = std::max(save->WindowRect().Height(), 23);
    const auto place = [this](int id, int left, int top, int width, int height) {
        if (win::Window* w = Item(id))
            w->Move(win::Rect{left, top, left + std::max(width, 0), top + std::max(height, 0)});
    };
    const int left = client.left + 10;
    const int top = client.top + 10;
    place(kApplicationsTitle, left, top, 120, 20);
    const int listTop = top + 25;
    place(kApplications, left, listTop, 120, client.Height() / 3);
    const int gridLeft = left + 120 + 5;
    const int gridWidth = client.Width() - bw - 120 - 30 - 10;
    const int gridHeight = client.Height() - 65;
    place(kGrid, gridLeft, listTop, gridWidth, gridHeight);
    place(kPath, gridLeft, top, gridWidth, 20);
    const int buttonLeft = client.right - bw - 10;
    place(kSave, buttonLeft, listTop, bw, bh);
    place(kDefValue, buttonLeft, listTop + bh + 5, bw, bh);
    place(kHelp, buttonLeft, listTop + gridHeight - bh, bw, bh);
    place(win::cmd::Cancel, buttonLeft, listTop + gridHeight - 2 * bh - 5, bw, bh);
    const int half = std::max(grid->ClientRect().Width() - 4, 0) * TwipsPerPixel() / 2;
    grid->SetColWidth(0, 0);
    grid->SetColWidth(1, half);
    grid->SetColWidth(2, half);
    grid->SetColWidth(3, 0);
    win::SetMinimumTrackSize(*this, win::Size{10 * bw, 8 * bh + 50});
}

win::LResult AppConfig::OnSizeMessage(win::WParam, win::LParam) {
    const win::LResult r = Default();
    Layout();
    return r;
}

// --- Events ----------------------------------------------------------------------------------------

bool AppConfig::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kApplications && code == win::notify::ListSelChange) {
        ShowApplication();
        return true;
    }
    if (id == kApplications && code == win::notify::ListSetFocus) {
        EndEdit();
        return true;
    }
    if (code == win::notify::Clicked && id == kSave) {
        OnSave();
        return true;
    }
    if (code == win::notify::Clicked && id == kDefValue) {
        OnDefValue();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

bool AppConfig::OnNotify(win::NotifyHeader& header, win::LResult& result) {
    if (static_cast<int>(header.idFrom) == kGrid) {
        switch (header.code) {
            case kFlexSelChange: OnGridSelChange(); return true;
            case kFlexDblClick: OnGridDblClick(); return true;
            case kFlexLeaveCell: EndEdit(); return true;
            default: break;
        }
    }
    return ABaseDialog::OnNotify(header, result);
}

void RunAppConfig(win::Window* parent) {
    AppConfig dialog(parent);
    dialog.DoModal();
}

}  // namespace vorla::admin
