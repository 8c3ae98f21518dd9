/*
 * Reports how each application's installed settings and print.ini differ from the copies in the
 * folder of the same name with ".sav" added. The files are cut into Kept entries, Compare pairs
 * them into IniDifference rows, and LoadApplication stores the rows per application while the
 * dialog opens. Later changes of application or tab only refill the list from these stored rows
 * through ShowSelection, without reading the files again. names_, displays_, settings_ and prints_
 * share one index and must stay in step.
 */
#include "vorlaadm/config/IniReport.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/win/Controls.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/FormsSupport.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/config/AdminOperations.h"
#include "vorlaadm/config/AdminTableFile.h"
#include "vorlaadm/config/ListPrinter.h"
#include "vorlaadm/config/PrintConfig.h"

namespace vorla::admin {

namespace win = vorla::win;

namespace {

// The views point into the caller's bytes and live no longer than those do. "a\r\nb\n" gives "a"
// and "b": a line feed at the very end adds no empty line, and a last line without one is still
// returned.
std::vector<std::string_view> Lines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        std::string_view line = bytes.substr(0, lf);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        bytes = lf == std::string_view::npos ? std::string_view() : bytes.substr(lf + 1);
    }
    return lines;
}

// An entry of either file format. Settings fill section and line as well, print files only key and
// value; matched is set only on entries of the copy.
struct Kept {
    std::string section;
    std::string key;
    std::string value;
    std::string line;
    bool matched = false;
};

std::vector<Kept> ReadSettings(std::string_view bytes) {
    std::vector<Kept> kept;
    std::string section;
    for (std::string_view raw : Lines(bytes)) {
        if (raw.empty() || raw.front() == ';')
            continue;
        const std::string line = DecodeTableText(raw);
        // A header becomes an entry of its own with empty key and texts, so a section found in
        // only one file still yields a row. Such a row has both texts empty, and FillSettingsRows
        // shows no text for it.
        if (raw.front() == '[') {
            section = line;
            kept.push_back({section, "", "", "", false});
            continue;
        }
        // The split is at the first "=", so "a=b=c" has the key "a" and the value "b=c". Lines
        // without "=" are left out of the comparison, and keys above the first header get an empty
        // section.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        kept.push_back({section, line.substr(0, equals), line.substr(equals + 1), line, false});
    }
    return kept;
}

std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Print files have fixed columns: bytes 0 to 39 are the key, byte 40 is skipped and the value
// starts at byte 41. The split is made on the raw bytes, without decoding, so that these positions
// hold.
std::vector<Kept> ReadPrint(std::string_view bytes) {
    std::vector<Kept> kept;
    for (std::string_view raw : Lines(bytes)) {
        if (raw.empty() || raw.front() == '!')
            continue;
        const std::string line(raw);
        Kept k;
        k.key = TrimRight(line.substr(0, 40));
        // The size test keeps substr from throwing on a line that ends before the value column;
        // such a line has an empty value.
        k.value = line.size() > 41 ? TrimRight(line.substr(41)) : std::string();
        kept.push_back(std::move(k));
    }
    return kept;
}

// The two passes: installed lines against the copy, then the copy's unmatched lines.
std::vector<IniDifference> Compare(std::vector<Kept> installed, std::vector<Kept> copy, bool bySection) {
    // With bySection, entries pair on section and key and the row shows whole lines. Without it
    // they pair on the key alone, the row shows the values, and the key travels in the row's
    // section field.
    std::vector<IniDifference> rows;
    const auto text = [bySection](const Kept& k) { return bySection ? k.line : k.value; };
    const auto group = [bySection](const Kept& k) { return bySection ? k.section : k.key; };
    for (const Kept& entry : installed) {
        Kept* pair = nullptr;
        // The first fitting entry of the copy is taken. A later duplicate of that key in the copy
        // is therefore never matched and comes out of the second pass as a line found only there.
        for (Kept& c : copy)
            if ((!bySection || c.section == entry.section) && c.key == entry.key) {
                pair = &c;
                break;
            }
        if (pair == nullptr) {
            rows.push_back({group(entry), text(entry), ""});
            continue;
        }
        // Marked even when the values agree, or the second pass would report the pair as missing
        // from the installed file. Installed "A=1" against "A=2" under [S] gives the row "[S]",
        // "A=1", "A=2"; equal values give none.
        pair->matched = true;
        if (pair->value != entry.value)
            rows.push_back({group(entry), text(entry), text(*pair)});
    }
    // These rows follow all rows of the first pass, so a section can turn up a second time further
    // down.
    for (const Kept& c : copy)
        if (!c.matched)
            rows.push_back({group(c), "", text(c)});
    return rows;
}

// The separators at the end must go because LoadApplication appends ".sav" directly: "X" leads to
// "X.sav/tab/", whereas "X/" would lead to a folder named ".sav" inside X.
std::string ProgramFolder(const std::string& application) {
    std::string path;
    MakeProgramPathFor(ProgramKindOfApplication(application), path, {""});
    while (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

}  // namespace

std::vector<IniDifference> CompareSettingsFiles(std::string_view installed, std::string_view copy) {
    return Compare(ReadSettings(installed), ReadSettings(copy), true);
}

std::vector<IniDifference> ComparePrintFiles(std::string_view installed, std::string_view copy) {
    return Compare(ReadPrint(installed), ReadPrint(copy), false);
}

Report::Report(win::Window* parent) : ABaseDialog(parent, "Report", (RegisterAdminTemplates(), kReportTemplate)) {
    AddStatic(kApplicationsTitle);
    AddButton(kPrint);
    AddButton(kHelp);
    AddButton(win::cmd::Cancel);
    AddPlainListBox(kApplications);
    AddControl(kTabs, std::make_unique<win::TabStrip>(), BDLG_TAB_CTRL);
    AddControl(kList, std::make_unique<win::ReportList>(), BDLG_GENERAL);
}

Report::~Report() = default;

const win::MessageMap& Report::ClassMessageMap() {
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                     {win::MapMessage(win::msg::Size, &Report::OnSizeMessage)}};
    return map;
}

bool Report::OnInitDialog() {
    const bool result = ABaseDialog::OnInitDialog();
    const AdminApp* app = GetAdminApp();
    if (app == nullptr || app->ApplicationNames.empty()) {
        EndDialog(win::cmd::Cancel);
        return true;
    }
    names_ = app->ApplicationNames;
    displays_ = app->ApplicationDescriptions;
    // Brought to the length of names_, because LoadApplication erases the same index from both
    // lists.
    displays_.resize(names_.size());
    auto* list = dynamic_cast<win::ReportList*>(Item(kList));
    auto* tabs = dynamic_cast<win::TabStrip*>(Item(kTabs));
    vorla::TextTable* texts = vorla::GetTextTable();
    const auto text = [texts](const char* control, const char* attribute) {
        return texts != nullptr ? texts->GetControlText("Report", control, attribute, "") : std::string(attribute);
    };
    if (list != nullptr) {
        list->SetGridLines(true);
        list->InsertColumn(0, text("ColCaption", "Key"), 150);
        list->InsertColumn(1, text("ColCaption", "NewText"), 200);
        list->InsertColumn(2, text("ColCaption", "OldText"), 200);
    }
    if (tabs != nullptr) {
        tabs->InsertItem(0, text("Tab", "AppIni"));
        tabs->InsertItem(1, text("Tab", "PrintIni"));
        tabs->InsertItem(2, text("Tab", "AllFiles"));
        tabs->SetCurSel(0);
    }
    const win::Rect work = win::WorkAreaRect();
    Move(win::Rect{work.left + 50, work.top + 75, work.left + 50 + work.Width() - 100,
                   work.top + 75 + work.Height() - 150});
    // The index advances only after a success. A failed application is erased, which moves the
    // next one into its place: if B of A, B, C fails, C becomes index 1, and settings_[1] and
    // prints_[1] are then C's.
    for (std::size_t i = 0; i < names_.size();)
        if (LoadApplication(i))
            ++i;
    if (names_.empty()) {
        EndDialog(win::cmd::Cancel);
        return true;
    }
    if (auto* apps = dynamic_cast<win::ListBox*>(Item(kApplications))) {
        for (const std::string& display : displays_)
            apps->AddString(display);
        // This extra entry sits at index names_.size(), which is how ShowSelection recognises it.
        apps->AddString("All Applications");
        apps->SetCurSel(0);
    }
    Layout();
    ShowSelection();
    return result;
}

// Only a missing installed settings file is an error that drops the application. If the copy or
// either print.ini cannot be read, an empty difference list is stored, so the vectors still grow
// by one each and keep their common index.
bool Report::LoadApplication(std::size_t index) {
    const std::string& name = names_[index];
    const std::string folder = ProgramFolder(name);
    const std::string settings = folder + "/tab/" + name + ".ini";
    int error = 0;
    const std::optional<std::string> installed = ReadFileReportingError(settings, error);
    if (!installed) {
        ReportSystemError(this, "IDE_FAILED_TO_OPEN_FILE", error, settings);
        names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(index));
        displays_.erase(displays_.begin() + static_cast<std::ptrdiff_t>(index));
        return false;
    }
    const std::optional<std::string> copy = vorla::platform::ReadFile(folder + ".sav/tab/" + name + ".ini");
    settings_.push_back(copy ? CompareSettingsFiles(*installed, *copy) : std::vector<IniDifference>{});
    const auto print = vorla::platform::ReadFile(folder + "/tab/print.ini");
    const auto printCopy = vorla::platform::ReadFile(folder + ".sav/tab/print.ini");
    prints_.push_back(print && printCopy ? ComparePrintFiles(*print, *printCopy) : std::vector<IniDifference>{});
    return true;
}

// Inserts one application's settings block at row `at` and returns the row after it. Rows already
// in the list move down.
int Report::FillSettingsRows(std::size_t index, bool allFiles, int at) {
    auto& list = *dynamic_cast<win::ReportList*>(Item(kList));
    const auto insert = [&list](int position, const std::string& a, const std::string& b, const std::string& c) {
        const int item = list.InsertItem(position, a);
        list.SetItemText(item, 1, b);
        list.SetItemText(item, 2, c);
    };
    int n = at;
    int shown = 0;
    const auto& rows = settings_[index];
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A blank row comes before the first row and wherever the section differs from the row
        // before. It is inserted even if the row itself is then skipped for having no text.
        if (i == 0 || rows[i].section != rows[i - 1].section)
            insert(n++, "", "", "");
        if (rows[i].newText.empty() && rows[i].oldText.empty())
            continue;
        insert(n++, rows[i].section, rows[i].newText, rows[i].oldText);
        ++shown;
    }
    if (shown > 0) {
        if (allFiles) {
            // Inserted at the same position one after another, these end up in reverse: the blank
            // row on top, then the path, then the dashes, then the differences.
            insert(at, "-----------------------------", "", "");
            insert(at, "\\" + names_[index] + "\\Tab\\" + names_[index] + ".ini", "", "");
            n += 2;
        }
        insert(at, "", "", "");
        ++n;
    }
    return n;
}

int Report::FillPrintRows(std::size_t index, bool allFiles, int at) {
    auto& list = *dynamic_cast<win::ReportList*>(Item(kList));
    const auto insert = [&list](int position, const std::string& a, const std::string& b, const std::string& c) {
        const int item = list.InsertItem(position, a);
        list.SetItemText(item, 1, b);
        list.SetItemText(item, 2, c);
    };
    int n = at;
    int shown = 0;
    for (const IniDifference& row : prints_[index]) {
        if (row.newText.empty() && row.oldText.empty())
            continue;
        insert(n++, row.section, row.newText, row.oldText);
        ++shown;
    }
    if (shown > 0 && allFiles) {
        insert(at, "-----------------------------", "", "");
        insert(at, "\\" + names_[index] + "\\Tab\\Print.ini", "", "");
        n += 2;
    }
    // Unlike the settings block, this one gets its leading blank row even when there is nothing to
    // show, hence the fixed n + 1.
    insert(at, "", "", "");
    return n + 1;
}

void Report::ShowSelection() {
    auto* apps = dynamic_cast<win::ListBox*>(Item(kApplications));
    auto* tabs = dynamic_cast<win::TabStrip*>(Item(kTabs));
    auto* list = dynamic_cast<win::ReportList*>(Item(kList));
    if (apps == nullptr || tabs == nullptr || list == nullptr)
        return;
    const int selection = apps->GetCurSel();
    if (selection < 0)
        return;
    list->DeleteAllItems();
    const int tab = tabs->GetCurSel();
    if (tab < 0)
        return;
    // One past the last application is the "All Applications" entry. Path headings are needed
    // there and on the third tab, since the list then mixes several files.
    const bool all = selection >= static_cast<int>(names_.size());
    const bool allFiles = all || tab == 2;
    const auto block = [&](std::size_t index) {
        // Each block goes in at the top; the settings block first, print.ini above it.
        if (tab == 0 || tab == 2)
            FillSettingsRows(index, allFiles, 0);
        if (tab == 1 || tab == 2)
            FillPrintRows(index, allFiles, 0);
    };
    if (all) {
        // Going from last to first leaves the first application on top, as each block is inserted
        // at row 0. The test before the decrement lets the unsigned index stop after 0: three
        // names give 2, 1, 0.
        for (std::size_t i = names_.size(); i-- > 0;)
            block(i);
    } else {
        block(static_cast<std::size_t>(selection));
    }
    // Blocks without a difference leave only their blank rows: an empty report shows nothing.
    bool any = false;
    for (int i = 0; i < list->GetItemCount() && !any; ++i)
        for (int c = 0; c < 3 && !any; ++c)
            any = !list->GetItemText(i, c).empty();
    if (!any)
        list->DeleteAllItems();
    if (win::Window* print = Item(kPrint))
        print->Enable(list->GetItemCount() > 0);
}

std::vector<std::vector<std::string>> Report::Rows() const {
    std::vector<std::vector<std::string>> rows;
    if (auto* list = dynamic_cast<win::ReportList*>(Item(kList)))
        for (int i = 0; i < list->GetItemCount(); ++i)
            rows.push_back({list->GetItemText(i, 0), list->GetItemText(i, 1), list->GetItemText(i, 2)});
    return rows;
}

// Prints the rows as the list now shows them. Without a text table the header and page format keep
// the printer's own defaults.
void Report::OnPrint() {
    ListPrinter printer;
    printer.list = dynamic_cast<win::ReportList*>(Item(kList));
    printer.parent = this;
    if (vorla::TextTable* texts = vorla::GetTextTable()) {
        printer.headerText = texts->GetControlText("Print", "Header", "Report", "") + "\r\n";
        printer.pageFormat = texts->GetControlText("Print", "Page", "", "d d");
    }
    printer.Print();
}

void Report::OnOK() {
    // Enter prints, whatever the state of the Print button.
    OnPrint();
}

// Places the controls by the ids given, so it does not depend on the Report class. The Close
// button sets the size of the other buttons, at least 75 by 23; without it nothing is moved.
void LayOutReportDialog(ABaseDialog& dialog, const ReportDialogIds& ids) {
    win::Window* close = dialog.Item(ids.close);
    if (close == nullptr)
        return;
    const win::Rect client = dialog.ClientRect();
    const int bw = std::max(close->WindowRect().Width(), 75);
    const int bh = std::max(close->WindowRect().Height(), 23);
    const auto place = [&dialog](int id, int left, int top, int width, int height) {
        // Missing controls are skipped, and sizes that turn negative in a small window are held at
        // 0.
        if (win::Window* w = dialog.Item(id))
            w->Move(win::Rect{left, top, left + std::max(width, 0), top + std::max(height, 0)});
    };
    const int left = client.left + 10;
    const int top = client.top + 10;
    place(ids.title, left, top, ids.titleWidth, 20);
    place(ids.modules, left, top + 25, 120, client.Height() / 3);
    const int tabLeft = left + 120 + 5;
    // In a client area 800 wide from 0 with 75 wide buttons, the tabs start at 135 and are 565
    // wide. They end at 700, and the outer buttons start at 715.
    const int tabWidth = client.Width() - bw - 120 - 30 - 10;
    const int tabHeight = client.Height() - 20;
    place(ids.tabs, tabLeft, top, tabWidth, tabHeight);
    // The width leaves room for the Print button inside the tab area: in the same example the list
    // runs from 140 to 610 and Print starts at 615.
    place(ids.list, tabLeft + 5, top + 30, tabWidth - bw - 20, tabHeight - 35);
    place(ids.print, tabLeft + tabWidth - bw - 10, top + 30, bw, bh);
    place(ids.help, client.right - bw - 10, client.bottom - bh - 10, bw, bh);
    // Close stands above Help with a gap of 5.
    place(ids.close, client.right - bw - 10, client.bottom - 2 * bh - 15, bw, bh);
    if (auto* list = dynamic_cast<win::ReportList*>(dialog.Item(ids.list))) {
        const int w = list->WindowRect().Width();
        // The first column gets about two sevenths and the other two share the rest: a width of
        // 700 gives 210, 245 and 245.
        const int first = (w / 7) * 2 + 10;
        list->SetColumnWidth(0, first);
        list->SetColumnWidth(1, (w - first) / 2);
        list->SetColumnWidth(2, (w - first) / 2);
    }
    // The smallest size grows with the buttons; 75 by 23 gives 750 by 234.
    win::SetMinimumTrackSize(dialog, win::Size{10 * bw, 8 * bh + 50});
}

void Report::Layout() {
    LayOutReportDialog(*this, {kApplicationsTitle, kApplications, kTabs, kList, kPrint, kHelp, win::cmd::Cancel});
}

win::LResult Report::OnSizeMessage(win::WParam, win::LParam) {
    // The default handling runs first, and its result is what the message returns after the new
    // layout.
    const win::LResult r = Default();
    Layout();
    return r;
}

bool Report::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kApplications && code == win::notify::ListSelChange) {
        ShowSelection();
        return true;
    }
    if (id == kPrint && code == win::notify::Clicked) {
        OnPrint();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

bool Report::OnNotify(win::NotifyHeader& header, win::LResult& result) {
    if (static_cast<int>(header.idFrom) == kTabs && header.code == win::notify::TabSelChange) {
        ShowSelection();
        return true;
    }
    return ABaseDialog::OnNotify(header, result);
}

void RunReport(win::Window* parent) {
    Report dialog(parent);
    dialog.DoModal();
}

}  // namespace vorla::admin
