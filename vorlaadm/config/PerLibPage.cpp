// The library sheet's per-library page.
#include <algorithm>
#include <cerrno>

#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/config/AdminOperations.h"
#include "vorlaadm/config/AdminTableFile.h"
#include "vorlaadm/config/LibSheet.h"
#include "vorlaadm/config/MSFlexGrid.h"

namespace vorla::admin {

namespace win = vorla::win;

namespace {

std::string PerLibPath(const std::string& program) {
    std::string path;
    MakeProgramPathFor(ProgramKindOfApplication(program), path, {"Tab", "Per_lib.ini"});
    return vorla::platform::ResolvePath(path);
}

std::string ProgramDirectory(const std::string& program, bool tab) {
    std::string path;
    if (tab)
        MakeProgramPathFor(ProgramKindOfApplication(program), path, {"Tab", ""});
    else
        MakeProgramPathFor(ProgramKindOfApplication(program), path, {"", ""});
    while (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return vorla::platform::ResolvePath(path);
}

}  // namespace

CPerLibPg::CPerLibPg(CLibSheet* sheet) : LibSheetPage(sheet, "Manager", kPerLibTemplate) {
    AddControl(kGrid, std::make_unique<CMSFlexGrid>(), BDLG_GRID_LISTCTRL);
}

CMSFlexGrid* CPerLibPg::Grid() const { return dynamic_cast<CMSFlexGrid*>(Item(kGrid)); }

bool CPerLibPg::Editable() const {
    const AdminApp* app = GetAdminApp();
    return app != nullptr && app->LibraryConfigEditable != 0;
}

ProgramLibraries CPerLibPg::ParsePerLibFile(std::string_view bytes) {
    ProgramLibraries read;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        std::string_view line = bytes.substr(0, lf);
        bytes = lf == std::string_view::npos ? std::string_view() : bytes.substr(lf + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        if (line.front() == '!') {
            // The header's comments give way to the template; later ones stay.
            if (!read.codes.empty())
                read.comments.emplace_back(line);
            continue;
        }
        const std::string code(line.substr(0, line.find(' ')));
        if (code.empty())
            continue;
        read.codes.push_back(code);
        read.readLines.emplace_back(code, std::string(line));
    }
    return read;
}

bool CPerLibPg::ReadProgram(const std::string& name) {
    const std::string path = PerLibPath(name);
    // Programs that share one file (those without a directory of their own) get one column.
    for (const ProgramLibraries& p : programs)
        if (p.path == path)
            return false;
    const std::optional<std::string> bytes = vorla::platform::ReadFile(path);
    if (bytes) {
        ProgramLibraries program = ParsePerLibFile(*bytes);
        program.name = name;
        program.path = path;
        programs.push_back(std::move(program));
        return true;
    }
    // Where nothing may be written, a missing file has nothing to offer: the program is left out.
    if (!Editable())
        return false;
    ReportSystemError(this, "IDE_FILE_NOT_EXIST", ENOENT, path);
    if (IsExistingDirectory(ProgramDirectory(name, false)) == 0 ||
        IsExistingDirectory(ProgramDirectory(name, true)) == 0 || vorla::ShowMessage(this, "IDS_CREATE_FILE", "") != 1)
        return false;
    if (!vorla::platform::WriteFile(path, ""))
        ReportSystemError(this, "IDE_FAILED_TO_CREATE_FILE", errno, path);
    ProgramLibraries program;
    program.name = name;
    program.path = path;
    programs.push_back(std::move(program));
    return true;
}

bool CPerLibPg::OnInitDialog() {
    const bool result = LibSheetPage::OnInitDialog();
    CMSFlexGrid* grid = Grid();
    if (grid == nullptr)
        return false;
    Resizer().AddControl(grid, 15, kGrid);
    programs.clear();
    if (CLibSheet::LoadLibraryConfiguration(this) == 0)
        return false;  // nothing to show: the activation builds no grid
    if (!Editable()) {
        grid->SetFocusRect(0);
        grid->SetHighLight(0);
    }
    if (const AdminApp* app = GetAdminApp())
        for (const std::string& name : app->ApplicationNames)
            if (!vorla::platform::EqualsNoCase(name, "vorlacom") && ProgramKindOfApplication(name) != 6)
                ReadProgram(name);
    grid->cellEditEnabled = 0;
    return result;
}

void CPerLibPg::SetColumnWidths() {
    CMSFlexGrid* grid = Grid();
    if (grid == nullptr || programs.empty())
        return;
    const int f = TwipsPerPixel();
    if (f <= 0)
        return;
    const int columns = static_cast<int>(programs.size()) + 1;
    const int width = grid->ItemsArea().Width() - 2;
    for (int c = 0; c < columns; ++c)
        grid->SetColWidth(c, width * f / columns);
}

void CPerLibPg::OnSetActive() {
    CMSFlexGrid* grid = Grid();
    const AdminApp* app = GetAdminApp();
    if (grid == nullptr || app == nullptr || app->libraryTable.empty() || programs.empty())
        return;
    const std::vector<LibraryEntry>& libraries = app->libraryTable;
    grid->Clear();
    grid->SetCols(static_cast<int>(programs.size()) + 1);
    grid->SetRows(static_cast<int>(libraries.size()) + 1);
    SetColumnWidths();
    for (int c = 1; c <= static_cast<int>(programs.size()); ++c)
        grid->SetTextMatrix(0, c, programs[static_cast<std::size_t>(c - 1)].name);
    for (int r = 1; r <= static_cast<int>(libraries.size()); ++r) {
        grid->SetTextMatrix(r, 0, libraries[static_cast<std::size_t>(r - 1)].code);
        for (int c = 1; c <= static_cast<int>(programs.size()); ++c) {
            const std::vector<std::string>& codes = programs[static_cast<std::size_t>(c - 1)].codes;
            const bool marked =
                std::find(codes.begin(), codes.end(), libraries[static_cast<std::size_t>(r - 1)].code) != codes.end();
            grid->SetTextMatrix(r, c, marked ? libraries[static_cast<std::size_t>(r - 1)].code : std::string());
            grid->SetRow(r);
            grid->SetCol(c);
            grid->SetCellBackColor(marked ? kMarked : 0);
        }
    }
    grid->SetRow(1);
    grid->SetCol(1);
}

void CPerLibPg::MarkModified() {
    unchanged = 0;
    SetModified(true);
}

void CPerLibPg::ToggleCell() {
    CMSFlexGrid* grid = Grid();
    const AdminApp* app = GetAdminApp();
    if (grid == nullptr || app == nullptr || app->libraryTable.empty() || !Editable())
        return;
    const int r = grid->GetRow();
    const int c = grid->GetCol();
    if (r < 1 || r > static_cast<int>(app->libraryTable.size()) || c < 1 || c > static_cast<int>(programs.size()))
        return;
    MarkModified();
    const std::string& code = app->libraryTable[static_cast<std::size_t>(r - 1)].code;
    std::vector<std::string>& codes = programs[static_cast<std::size_t>(c - 1)].codes;
    if (!grid->GetText().empty()) {
        grid->SetText("");
        if (const auto it = std::find(codes.begin(), codes.end(), code); it != codes.end())
            codes.erase(it);
    } else {
        grid->SetText(code);
        codes.push_back(code);
    }
    grid->SetCellBackColor(grid->GetCellBackColor() == kMarked ? 0 : kMarked);
}

void CPerLibPg::OnCaptionRightClick() {
    CMSFlexGrid* grid = Grid();
    const AdminApp* app = GetAdminApp();
    if (grid == nullptr || app == nullptr || app->libraryTable.empty() || !Editable() || grid->GetMouseButton() != 2 ||
        grid->GetMouseRow() != 0)
        return;
    currentColumn_ = grid->GetMouseCol();
    clickOffset_ = grid->GetMouseX();
    ChangeOrderDlg dialog(this);
    dialog.owner = this;
    dialog.DoModal();
}

std::vector<std::string> CPerLibPg::ProgramNames() const {
    std::vector<std::string> names;
    for (const ProgramLibraries& p : programs)
        names.push_back(p.name);
    return names;
}

std::vector<std::string>* CPerLibPg::ProgramCodes(int index) {
    return index >= 1 && index <= static_cast<int>(programs.size()) ? &programs[static_cast<std::size_t>(index - 1)].codes
                                                                     : nullptr;
}

win::Rect CPerLibPg::GridScreenRect() const {
    const CMSFlexGrid* grid = Grid();
    if (grid == nullptr)
        return {};
    const win::Rect r = grid->ClientRect();
    const win::Point a = grid->ClientToScreen({r.left, r.top});
    const win::Point b = grid->ClientToScreen({r.right, r.bottom});
    return {a.x, a.y, b.x, b.y};
}

void CPerLibPg::LibraryCodeRemoved(const std::string& code) {
    for (ProgramLibraries& p : programs) {
        const auto before = p.codes.size();
        std::erase(p.codes, code);
        if (p.codes.size() != before)
            MarkModified();
    }
}

bool CPerLibPg::WriteProgram(const ProgramLibraries& program) {
    std::vector<TableFileLine> lines;
    std::vector<bool> used(program.readLines.size(), false);
    for (const std::string& code : program.codes) {
        // A code keeps the line it was read from (a note behind it stays); a new one is bare.
        std::string line = code;
        for (std::size_t i = 0; i < program.readLines.size(); ++i)
            if (!used[i] && program.readLines[i].first == code) {
                used[i] = true;
                line = program.readLines[i].second;
                break;
            }
        lines.push_back(TableFileLine{line, "\r\n", false});
    }
    for (const std::string& comment : program.comments)
        lines.push_back(TableFileLine{comment, "\r\n", false});
    std::string header;
    MakeCommonPath(header, {"Hdr", "Per_lib.hdr"});
    AdminTableFile file;
    return file.Save(program.path, vorla::platform::ResolvePath(header), lines, this);
}

bool CPerLibPg::SaveIfChanged() {
    if (unchanged == 1 || !Editable())
        return true;
    bool all = true;
    for (const ProgramLibraries& program : programs)
        if (!WriteProgram(program))
            all = false;  // the others are still written
    // A file that could not be written keeps the page modified, so it is written later.
    if (all)
        unchanged = 1;
    return all;
}

bool CPerLibPg::OnApply() { return SaveIfChanged(); }

bool CPerLibPg::OnPageCancel() {
    if (unchanged == 1 || !Editable())
        return true;
    if (vorla::ShowMessage(this, "IDS_SAVE_CHANGES_FOR", "s", {"Per_lib.ini"}) == 1)
        return SaveIfChanged();
    return true;
}

bool CPerLibPg::OnNotify(win::NotifyHeader& header, win::LResult& result) {
    if (static_cast<int>(header.idFrom) == kGrid && header.code == kFlexMouseDown) {
        OnCaptionRightClick();
        return true;
    }
    return LibSheetPage::OnNotify(header, result);
}

win::LResult CPerLibPg::WindowProc(const win::Message& m) {
    // The grid edits no cell here: it passes its double clicks on.
    if (m.id == win::msg::LButtonDblClk) {
        ToggleCell();
        return 0;
    }
    if (m.id == win::msg::Size) {
        const win::LResult r = LibSheetPage::WindowProc(m);
        SetColumnWidths();
        return r;
    }
    return LibSheetPage::WindowProc(m);
}

}  // namespace vorla::admin
