#include "vorlaadm/config/PrintConfig.h"

#include <algorithm>
#include <filesystem>

#include "AdminTemplates.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/FontTable.h"
#include "platform/fs/Files.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Template.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/config/AdminOperations.h"
#include "vorlaadm/config/MSFlexGrid.h"

namespace vorla::admin {

namespace win = vorla::win;

namespace {

const char* const kCaptions[kPrintColumnCount] = {
    "",         "Function Name", "ID",       "Setup",    "Mail",     "Local FileName", "Target 1", "Target 2",
    "Target 3", "Target 4",      "Target 5", "Target 6", "Target 7", "Target 8",       "Target 9", "Target 10"};

int UpperWidth(int column) {
    static const int kWidths[kPrintColumnCount] = {0, 2200, 400, 600, 500, 1300};
    return column < kPrintColumnFirstTarget ? kWidths[column] : 1100;
}

std::string TemplatePath() {
    std::string path;
    MakeCommonPath(path, {"Hdr", "Printini.hdr"});
    return path;
}

}  // namespace

void RegisterAdminTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("vorlaadm", vorla::templates::AdminTemplates());
        return true;
    }();
    (void)done;
}

std::string PrintConfig::CurrentPath(const std::string& application) {
    std::string path;
    MakeProfileProgramPathFor(ProgramKindOfApplication(application), path, {"tab", "print.ini"});
    return path;
}

std::string PrintConfig::DefaultPath(const std::string& application) {
    std::string path;
    MakeProgramPathFor(ProgramKindOfApplication(application), path, {"tab", "xxx_tab", "print.ini"});
    return path;
}

PrintConfig::PrintConfig(win::Window* parent)
    : ABaseDialog(parent, "PrintConfig", (RegisterAdminTemplates(), kPrintConfigTemplate)) {
    AddStatic(kApplicationsTitle);
    AddStatic(kCurrentTitle);
    AddStatic(kDefaultTitle);
    AddButton(kSave);
    AddButton(kDefValue);
    AddButton(kHelp);
    AddButton(win::cmd::Cancel);
    AddPlainListBox(kApplications);
    AddControl(kCurrentGrid, std::make_unique<CMSFlexGrid>(), BDLG_GRID_LISTCTRL);
    AddControl(kDefaultGrid, std::make_unique<CMSFlexGrid>(), BDLG_GRID_LISTCTRL);
}

PrintConfig::~PrintConfig() = default;

const win::MessageMap& PrintConfig::ClassMessageMap() {
    using D = PrintConfig;
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                     {
                                         win::MapMessage(kCellChanged, &D::OnCellChanged),
                                         win::MapMessage(win::msg::Size, &D::OnSizeMessage),
                                     }};
    return map;
}

CMSFlexGrid* PrintConfig::CurrentGrid() const { return dynamic_cast<CMSFlexGrid*>(Item(kCurrentGrid)); }
CMSFlexGrid* PrintConfig::DefaultGrid() const { return dynamic_cast<CMSFlexGrid*>(Item(kDefaultGrid)); }

bool PrintConfig::OnInitDialog() {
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
    hasDefaults_.assign(names_.size(), 1);
    if (!LoadAllPrintIni()) {
        EndDialog(win::cmd::Cancel);
        return true;
    }
    PlaceDialog();
    DefaultGrid()->cellEditEnabled = 0;
    if (auto* list = dynamic_cast<win::ListBox*>(Item(kApplications)))
        for (const std::string& display : displays_)
            list->AddString(display);
    EnableButton(kDefValue, false);
    EnableButton(kSave, false);
    SelectInList(0);
    OnSelChangeApplication();
    for (CMSFlexGrid* grid : {CurrentGrid(), DefaultGrid()}) {
        grid->SetRow(0);
        for (int c = 1; c < kPrintColumnCount; ++c) {
            grid->SetCol(c);
            grid->SetCellFontName(faceName_);
        }
    }
    return result;
}

// --- Files -----------------------------------------------------------------------------------------

bool PrintConfig::LoadAllPrintIni() {
    for (std::size_t i = 0; i < names_.size();) {
        if (ReadPrintIni(i, CurrentPath(names_[i]), DefaultPath(names_[i])))
            ++i;
    }
    return !names_.empty();
}

bool PrintConfig::ReadPrintIni(std::size_t index, const std::string& currentPath, const std::string& defaultPath) {
    PrintIniList current;
    if (!ReadPrintIniFile(currentPath, true, current)) {
        // The profile's copy is made from the installation's, as the print manager makes it.
        std::string installed;
        MakeProgramPathFor(ProgramKindOfApplication(names_[index]), installed, {"tab", "print.ini"});
        const auto bytes = vorla::platform::ReadFile(installed);
        if (currentPath.empty() || !bytes ||
            !vorla::platform::CreateDirectories(std::filesystem::path(vorla::platform::ResolvePath(currentPath))
                                                    .parent_path()
                                                    .string()) ||
            !vorla::platform::WriteFile(vorla::platform::ResolvePath(currentPath), *bytes) ||
            !ReadPrintIniFile(currentPath, true, current)) {
            names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(index));
            displays_.erase(displays_.begin() + static_cast<std::ptrdiff_t>(index));
            hasDefaults_.erase(hasDefaults_.begin() + static_cast<std::ptrdiff_t>(index));
            return false;
        }
    }
    current_.push_back(std::move(current));
    PrintIniList defaults;
    if (!ReadPrintIniFile(defaultPath, false, defaults))
        hasDefaults_[index] = 0;
    defaults_.push_back(std::move(defaults));
    return true;
}

bool PrintConfig::SaveCurrentPrintIni() {
    EndEdit();
    if (selected_ < 0)
        return false;
    const std::string path = CurrentPath(names_[static_cast<std::size_t>(selected_)]);
    if (!SavePrintIniFile(path, TemplatePath(), current_[static_cast<std::size_t>(selected_)], this))
        return false;
    EnableButton(kSave, false);
    SetCancelCaption("Close");
    saved_ = 1;
    return true;
}

void PrintConfig::DiscardChanges() {
    if (selected_ < 0)
        return;
    DiscardPrintIniChanges(current_[static_cast<std::size_t>(selected_)].entries);
    EnableButton(kSave, false);
}

// --- Layout ----------------------------------------------------------------------------------------

void PrintConfig::PlaceDialog() {
    const win::Rect work = win::WorkAreaRect();
    CurrentGrid()->SetCols(kPrintColumnCount);
    CurrentGrid()->SetRows(1);
    DefaultGrid()->SetRows(1);
    DefaultGrid()->SetForeColor(kDefaultText);
    Move(win::Rect{work.left + 50, work.top + 75, work.left + 50 + (work.Width() - 100),
                   work.top + 75 + (work.Height() - 150)});
    LayoutControls();
}

void PrintConfig::LayoutControls() {
    win::Window* save = Item(kSave);
    if (save == nullptr || CurrentGrid() == nullptr)
        return;
    const win::Rect client = ClientRect();
    const int cy = 0;  // the caption lies outside the client area here
    const int bw = std::max(save->WindowRect().Width(), 75);
    const int bh = std::max(save->WindowRect().Height(), 23);
    const auto place = [this](int id, int left, int top, int width, int height) {
        if (win::Window* w = Item(id))
            w->Move(win::Rect{left, top, left + std::max(width, 0), top + std::max(height, 0)});
    };
    const int left = client.left + 10;
    const int top = client.top + cy + 10;
    place(kApplicationsTitle, left, top, 120, 20);
    const int listTop = top + 20 + 5;
    const int listWidth = 120;
    place(kApplications, left, listTop, listWidth, client.Height() / 3);
    const int sep1 = left + listWidth + 5;
    place(kLeftSeparator, sep1, top, 2, client.Height() - 15 - top);
    const int gridLeft = sep1 + 2 + 5;
    const int gridWidth = client.Width() - listWidth - bw - 2 * 2 - 40 - 10;
    const int gridHeight = (client.Height() - 40) / 2 - 25;
    place(kCurrentGrid, gridLeft, listTop, gridWidth, gridHeight);
    place(kCurrentTitle, gridLeft, top, gridWidth, 20);
    place(kDefaultTitle, gridLeft, listTop + gridHeight + 5, gridWidth, 20);
    const int lowerTop = listTop + gridHeight + 25;
    place(kDefaultGrid, gridLeft, lowerTop, gridWidth, gridHeight);
    place(kRightSeparator, gridLeft + gridWidth + 5, top, 2, client.Height() - 15 - top);
    const int buttonLeft = client.right - bw - 10;
    place(kSave, buttonLeft, listTop, bw, bh);
    place(kDefValue, buttonLeft, listTop + bh + 5, bw, bh);
    place(kHelp, buttonLeft, lowerTop + gridHeight - bh, bw, bh);
    place(win::cmd::Cancel, buttonLeft, lowerTop + gridHeight - 2 * bh - 5, bw, bh);
    SetColumnWidths();
    win::SetMinimumTrackSize(*this, win::Size{10 * bw, 8 * bh + 50});
}

void PrintConfig::SetColumnWidths() {
    CMSFlexGrid* upper = CurrentGrid();
    CMSFlexGrid* lower = DefaultGrid();
    for (int c = 0; c < kPrintColumnCount; ++c)
        upper->SetColWidth(c, UpperWidth(c));
    lower->SetCols(kPrintColumnCount);
    for (int c = 0; c < kPrintColumnCount; ++c)
        lower->SetColWidth(c, c == 0 ? 1 : UpperWidth(c));
}

win::LResult PrintConfig::OnSizeMessage(win::WParam, win::LParam) {
    const win::LResult r = Default();
    LayoutControls();
    return r;
}

// --- Showing an application --------------------------------------------------------------------

void PrintConfig::SelectInList(int index) {
    if (auto* list = dynamic_cast<win::ListBox*>(Item(kApplications)))
        list->SetCurSel(index);
}

void PrintConfig::SetCancelCaption(const char* attribute) {
    vorla::TextTable* texts = vorla::GetTextTable();
    if (win::Window* cancel = Item(win::cmd::Cancel); cancel != nullptr && texts != nullptr)
        cancel->SetText(texts->GetControlText("PrintConfig", "Btn", attribute, ""));
}

void PrintConfig::EnableButton(int id, bool on) {
    if (win::Window* w = Item(id))
        w->Enable(on);
}

void PrintConfig::OnSelChangeApplication() {
    auto* list = dynamic_cast<win::ListBox*>(Item(kApplications));
    const int selection = list != nullptr ? list->GetCurSel() : -1;
    if (selection < 0)
        return;
    if (selected_ >= 0 && selection != selected_ && saved_ == 0) {
        switch (vorla::ShowMessage(this, "IDS_SAVE_CHANGES_YNC", "")) {
            case 1:
                if (!SaveCurrentPrintIni()) {
                    SelectInList(selected_);  // the edits are not lost to the switch
                    return;
                }
                break;
            case 2:
                DiscardChanges();
                saved_ = 1;
                break;
            default:
                SelectInList(selected_);
                return;
        }
    }
    SetCancelCaption("Cancel");
    selected_ = selection;
    // The rows of one application never apply to another's lists.
    selectedRow_ = -1;
    defaultRow_ = -1;
    EnableButton(kDefValue, false);
    SetUpGrids();
    const auto index = static_cast<std::size_t>(selected_);
    CMSFlexGrid* upper = CurrentGrid();
    CMSFlexGrid* lower = DefaultGrid();
    upper->Show(false);
    lower->Show(false);
    FillGrid(*upper, current_[index].entries);
    if (hasDefaults_[index] != 0) {
        FillGrid(*lower, defaults_[index].entries);
        CompareWithDefaults();
    }
    upper->Show(true);
    lower->Show(true);
}

void PrintConfig::SetUpGrids() {
    for (CMSFlexGrid* grid : {CurrentGrid(), DefaultGrid()}) {
        grid->SetRows(1);
        grid->Clear();
        for (int c = 1; c < kPrintColumnCount; ++c)
            grid->SetTextMatrix(0, c, kCaptions[c]);
    }
    DefaultGrid()->SetForeColor(kDefaultText);
    vorla::TextTable* texts = vorla::GetTextTable();
    if (texts != nullptr && selected_ >= 0) {
        // The entry is a format for one text; any other conversion gets nothing to read.
        const std::string format = texts->GetControlText("PrintConfig", "Static", "CurrentPrint.ini", "s");
        const std::string path = CurrentPath(names_[static_cast<std::size_t>(selected_)]);
        if (win::Window* label = Item(kCurrentTitle))
            label->SetText(vorla::FormatWithArgs(format, {path}, 1000));
    }
}

void PrintConfig::FillGrid(CMSFlexGrid& grid, const std::vector<PrintIniEntry>& entries) {
    grid.SetRows(static_cast<int>(entries.size()) + 1);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        for (int c = 1; c < kPrintColumnCount; ++c) {
            grid.SetTextMatrix(row, c, PrintIniField(entries[i], c));
            grid.SetRow(row);
            grid.SetCol(c);
            grid.SetCellBackColor(0);
            grid.SetCellFontName(faceName_);
        }
        grid.SetTextMatrix(row, 0, "");
    }
    grid.SetCol(1);
}

void PrintConfig::PaintRow(CMSFlexGrid& grid, int row, win::Color colour) {
    grid.SetRow(row);
    for (int c = 1; c < kPrintColumnCount; ++c) {
        grid.SetCol(c);
        grid.SetCellBackColor(colour);
    }
}

void PrintConfig::CompareWithDefaults() {
    const auto index = static_cast<std::size_t>(selected_);
    const std::vector<PrintIniEntry>& current = current_[index].entries;
    const std::vector<PrintIniEntry>& defaults = defaults_[index].entries;
    CMSFlexGrid& upper = *CurrentGrid();
    CMSFlexGrid& lower = *DefaultGrid();
    const auto mark = [&](std::size_t i, std::size_t j) {
        const int u = static_cast<int>(i) + 1;
        const int l = static_cast<int>(j) + 1;
        const bool equal = ArePrintIniEntriesEqual(current[i], defaults[j]);
        upper.SetTextMatrix(u, 0, equal ? " " : "X");
        lower.SetTextMatrix(l, 0, equal ? " " : "X");
        PaintRow(upper, u, equal ? 0 : kDiffers);
        PaintRow(lower, l, equal ? 0 : kDiffers);
    };
    if (current.size() >= defaults.size()) {
        for (std::size_t i = 0; i < current.size(); ++i) {
            bool found = false;
            for (std::size_t j = 0; j < defaults.size(); ++j)
                if (ArePrintIniNamesakes(current[i], defaults[j])) {
                    mark(i, j);
                    found = true;
                }
            if (!found)
                PaintRow(upper, static_cast<int>(i) + 1, kCurrentOnly);
        }
    } else {
        for (std::size_t j = 0; j < defaults.size(); ++j) {
            bool found = false;
            for (std::size_t i = 0; i < current.size(); ++i)
                if (ArePrintIniNamesakes(current[i], defaults[j])) {
                    mark(i, j);
                    found = true;
                }
            if (!found)
                PaintRow(lower, static_cast<int>(j) + 1, kDefaultOnly);
        }
    }
}

int PrintConfig::FindDefaultRow(int entry) const {
    const auto index = static_cast<std::size_t>(selected_);
    const auto& current = current_[index].entries;
    if (entry < 0 || entry >= static_cast<int>(current.size()))
        return -1;
    const auto& defaults = defaults_[index].entries;
    for (std::size_t j = 0; j < defaults.size(); ++j)
        if (ArePrintIniNamesakes(current[static_cast<std::size_t>(entry)], defaults[j]))
            return static_cast<int>(j) + 1;
    return -1;
}

// --- Rows, defaults and cells ---------------------------------------------------------------------

void PrintConfig::OnSelChangeCurrentGrid() {
    if (selected_ < 0 || hasDefaults_[static_cast<std::size_t>(selected_)] == 0)
        return;
    selectedRow_ = CurrentGrid()->GetRow();
    if (selectedRow_ < 1) {
        selectedRow_ = -1;
        return;
    }
    EnableButton(kDefValue, CurrentGrid()->GetTextMatrix(selectedRow_, 0) == "X");
    defaultRow_ = FindDefaultRow(selectedRow_ - 1);
}

void PrintConfig::OnDefValue() {
    if (selectedRow_ == -1 || defaultRow_ == -1 || selected_ < 0)
        return;
    EndEdit();
    const auto index = static_cast<std::size_t>(selected_);
    PrintIniEntry& entry = current_[index].entries[static_cast<std::size_t>(selectedRow_ - 1)];
    RestorePrintIniEntry(entry, defaults_[index].entries[static_cast<std::size_t>(defaultRow_ - 1)]);
    CMSFlexGrid& upper = *CurrentGrid();
    CMSFlexGrid& lower = *DefaultGrid();
    for (int c = 1; c < kPrintColumnCount; ++c)
        upper.SetTextMatrix(selectedRow_, c, PrintIniField(entry, c));
    upper.SetCol(1);
    upper.SetTextMatrix(selectedRow_, 0, " ");
    lower.SetTextMatrix(defaultRow_, 0, " ");
    PaintRow(upper, selectedRow_, 0);
    lower.SetRow(defaultRow_);
    for (int c = 1; c < kPrintColumnCount; ++c) {
        lower.SetCol(c);
        lower.SetCellForeColor(kDefaultText);
        lower.SetCellBackColor(win::Rgb(255, 255, 255));
    }
    EnableButton(kDefValue, false);
    EnableButton(kSave, true);
    saved_ = 0;  // a default taken back is a change like an edit: closing asks about it
}

void PrintConfig::OnDblClickCurrentGrid() {
    CMSFlexGrid& upper = *CurrentGrid();
    editColumn_ = upper.editCol;
    editRow_ = upper.editRow;
    if (editColumn_ == kPrintColumnFunction && editRow_ > 0) {
        upper.EndCellEdit();  // function names are not edited
        editColumn_ = -1;
        editRow_ = -1;
    }
}

void PrintConfig::OnLeaveCellCurrentGrid() { EndEdit(); }

void PrintConfig::OnSetFocusApplications() { EndEdit(); }

void PrintConfig::EndEdit() {
    CMSFlexGrid* upper = CurrentGrid();
    if (upper != nullptr && (upper->editRow != -1 || (editColumn_ != -1 && editRow_ != -1)))
        upper->EndCellEdit();
}

win::LResult PrintConfig::OnCellChanged(win::WParam row, win::LParam column) {
    const int r = static_cast<int>(row);
    const int c = static_cast<int>(column);
    if (c == kPrintColumnFunction || r == 0 || selected_ < 0)
        return 0;
    StoreCell(r, c);
    EnableButton(kSave, true);
    saved_ = 0;
    if (hasDefaults_[static_cast<std::size_t>(selected_)] != 0)
        CompareWithDefaults();
    return 1;
}

void PrintConfig::StoreCell(int row, int column) {
    if (row <= 0 || selected_ < 0)
        return;
    auto& entries = current_[static_cast<std::size_t>(selected_)].entries;
    if (row - 1 >= static_cast<int>(entries.size()))
        return;
    PrintIniEntry& entry = entries[static_cast<std::size_t>(row - 1)];
    CMSFlexGrid& upper = *CurrentGrid();
    const std::string text = upper.GetTextMatrix(row, column);
    std::string stored;
    if (!CheckPrintIniValue(column, text, stored)) {
        upper.SetTextMatrix(row, column, PrintIniField(entry, column));
    } else {
        if (column == kPrintColumnSetup || column == kPrintColumnMail)
            upper.SetTextMatrix(row, column, stored);
        StorePrintIniValue(entry, column, stored);
    }
    editColumn_ = -1;
    editRow_ = -1;
}

// --- Buttons and keys ---------------------------------------------------------------------------

void PrintConfig::OnSave() { SaveCurrentPrintIni(); }

void PrintConfig::OnOK() {
    // Enter ends an edit; it never closes the dialog.
    EndEdit();
}

void PrintConfig::OnCancel() {
    EndEdit();
    if (selected_ >= 0 && saved_ == 0) {
        switch (vorla::ShowMessage(this, "IDS_SAVE_CHANGES_YNC", "")) {
            case 1:
                if (!SaveCurrentPrintIni())
                    return;  // nothing was saved: the edits stay open
                break;
            case 2: break;
            default: SelectInList(selected_); return;
        }
    }
    EndDialog(win::cmd::Cancel);
}

bool PrintConfig::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kApplications && code == win::notify::ListSelChange) {
        OnSelChangeApplication();
        return true;
    }
    if (id == kApplications && code == win::notify::ListSetFocus) {
        OnSetFocusApplications();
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

bool PrintConfig::OnNotify(win::NotifyHeader& header, win::LResult& result) {
    if (static_cast<int>(header.idFrom) == kCurrentGrid) {
        switch (header.code) {
            case kFlexSelChange: OnSelChangeCurrentGrid(); return true;
            case kFlexDblClick: OnDblClickCurrentGrid(); return true;
            case kFlexLeaveCell: OnLeaveCellCurrentGrid(); return true;
            default: break;
        }
    }
    return ABaseDialog::OnNotify(header, result);
}

void RunPrintConfig(win::Window* parent) {
    PrintConfig dialog(parent);
    dialog.DoModal();
}

}  // namespace vorla::admin
