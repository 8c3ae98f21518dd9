#include "core/SessionValues.h"
#include "platform/win/FormsSupport.h"
#include "shell/ABaseApp.h"
#include "vorlaadm/languages/LanguageReport.h"

#include <cstdlib>
#include <optional>

#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/win/Controls.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/FormsSupport.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/config/AdminOperations.h"
#include "vorlaadm/config/IniReport.h"
#include "vorlaadm/config/ListPrinter.h"
#include "vorlaadm/languages/ConvLngDlg.h"
#include "vorlaadm/languages/LanguageFiles.h"

namespace vorla::admin {

namespace win = vorla::win;

namespace {

constexpr std::array<TableKind, kReportKinds> kKinds = {TableKind::Error,   TableKind::Hint,    TableKind::Menu,
                                                        TableKind::Message, TableKind::Month,   TableKind::StatusBr,
                                                        TableKind::TabCol,  TableKind::Window};

std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Fields joined by one blank each.
std::string Joined(std::initializer_list<std::string_view> fields) {
    std::string text;
    bool first = true;
    for (std::string_view field : fields) {
        if (!first)
            text += ' ';
        text += field;
        first = false;
    }
    return text;
}

// An error number as "%d" gives it; a field too short to hold one reads -1.
int ErrorNumber(const std::string& field) {
    const std::string digits = TrimRight(field);
    return digits.empty() ? -1 : std::atoi(digits.c_str());
}

// The two passes over one kind. The pairing is kept apart from the entries (their
// flags are the files' own and never read here), so a saved entry flagged "Y" in its
// file is still reported when nothing matched it.
template <class Entry, class Match, class Same, class KeyOf, class TextOf>
void CompareEntries(std::vector<LngReportLine>& lines, const std::vector<Entry>& current,
                    const std::vector<Entry>& saved, Match match, Same same, KeyOf key, TextOf text) {
    if (current.empty() || saved.empty())
        return;
    std::vector<bool> matched(saved.size(), false);
    for (const Entry& c : current) {
        std::size_t s = 0;
        while (s < saved.size() && !match(c, saved[s]))
            ++s;
        if (s == saved.size()) {
            lines.push_back({key(c), text(c), ""});
            continue;
        }
        matched[s] = true;
        if (!same(c, saved[s]))
            lines.push_back({key(c), text(c), text(saved[s])});
    }
    for (std::size_t s = 0; s < saved.size(); ++s)
        if (!matched[s])
            lines.push_back({key(saved[s]), "", text(saved[s])});
}

void CompareTextKind(std::vector<LngReportLine>& lines, const std::vector<TextTableEntry>& current,
                     const std::vector<TextTableEntry>& saved) {
    CompareEntries(
        lines, current, saved, [](const auto& c, const auto& s) { return c.key == s.key; },
        [](const auto& c, const auto& s) { return c.text == s.text; }, [](const auto& e) { return TrimRight(e.key); },
        [](const auto& e) { return e.text; });
}

std::vector<LngReportLine>& Lines(LngModuleReport& report, TableKind kind) {
    return report.kinds[static_cast<std::size_t>(kind)];
}

// <root>/<program folder> without a trailing separator.
std::string ProgramFolder(std::string_view moduleName) {
    std::string path;
    MakeProgramPathFor(ModuleKindFromName(moduleName), path, {"", ""});
    while (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

std::string SideDirectory(const std::string& folder, std::string* code) {
    const std::string templ = folder + "/Tab/XXX";
    const bool hasTemplate = vorla::platform::DirectoryExists(templ);
    if (code != nullptr)
        *code = hasTemplate ? "XXX" : "ENG";
    return hasTemplate ? templ : folder + "/Tab/ENG";
}

}  // namespace

void CompareErrorTables(LngModuleReport& report, const ModuleTables& current, const ModuleTables& saved) {
    CompareEntries(
        Lines(report, TableKind::Error), current.error, saved.error,
        [](const auto& c, const auto& s) { return c.key == s.key && ErrorNumber(c.number) == ErrorNumber(s.number); },
        [](const auto& c, const auto& s) { return c.title == s.title && c.text == s.text; },
        [](const auto& e) { return TrimRight(e.key) + "   " + std::to_string(ErrorNumber(e.number)); },
        [](const auto& e) { return Joined({e.title, e.text}); });
}

void CompareHintTables(LngModuleReport& report, const ModuleTables& current, const ModuleTables& saved) {
    CompareTextKind(Lines(report, TableKind::Hint), current.hint, saved.hint);
}

void CompareMenuTables(LngModuleReport& report, const ModuleTables& current, const ModuleTables& saved) {
    CompareTextKind(Lines(report, TableKind::Menu), current.menu, saved.menu);
}

void CompareStatusBarTables(LngModuleReport& report, const ModuleTables& current, const ModuleTables& saved) {
    CompareTextKind(Lines(report, TableKind::StatusBr), current.statusBar, saved.statusBar);
}

void CompareWindowTables(LngModuleReport& report, const ModuleTables& current, const ModuleTables& saved) {
    CompareTextKind(Lines(report, TableKind::Window), current.window, saved.window);
}

void CompareMessageTables(LngModuleReport& report, const ModuleTables& current, const ModuleTables& saved) {
    CompareEntries(
        Lines(report, TableKind::Message), current.message, saved.message,
        [](const auto& c, const auto& s) { return c.key == s.key; },
        [](const auto& c, const auto& s) {
            return c.title == s.title && c.buttons == s.buttons && c.defaultButton == s.defaultButton &&
                   c.icon == s.icon && c.text == s.text;
        },
        [](const auto& e) { return TrimRight(e.key); },
        [](const auto& e) {
            const std::string icon(1, e.icon);
            return Joined({e.title, e.buttons, e.defaultButton, icon, e.text});
        });
}

void CompareMonthTables(LngModuleReport& report, const ModuleTables& current, const ModuleTables& saved) {
    CompareEntries(
        Lines(report, TableKind::Month), current.month, saved.month,
        [](const auto& c, const auto& s) { return c.number == s.number; },
        [](const auto& c, const auto& s) { return c.abbreviation == s.abbreviation && c.text == s.text; },
        [](const auto& e) { return e.number; }, [](const auto& e) { return Joined({e.abbreviation, e.text}); });
}

void CompareTabColTables(LngModuleReport& report, const ModuleTables& current, const ModuleTables& saved) {
    CompareEntries(
        Lines(report, TableKind::TabCol), current.tabCol, saved.tabCol,
        [](const auto& c, const auto& s) { return c.key == s.key && c.firstNumber == s.firstNumber; },
        [](const auto& c, const auto& s) {
            return c.character == s.character && c.title == s.title && c.secondNumber == s.secondNumber &&
                   c.twoCharacterCode == s.twoCharacterCode && c.threeCharacterCode == s.threeCharacterCode &&
                   c.text == s.text;
        },
        [](const auto& e) { return TrimRight(e.key) + "   " + std::to_string(e.firstNumber); },
        [](const auto& e) {
            const std::string character(1, e.character);
            const std::string size = std::to_string(e.secondNumber);
            return Joined({character, e.title, size, e.twoCharacterCode, e.threeCharacterCode, e.text});
        });
}

LngModuleReport CompareModuleTables(const ModuleTables& current, const ModuleTables& saved) {
    LngModuleReport report;
    CompareErrorTables(report, current, saved);
    CompareHintTables(report, current, saved);
    CompareMenuTables(report, current, saved);
    CompareMessageTables(report, current, saved);
    CompareMonthTables(report, current, saved);
    CompareStatusBarTables(report, current, saved);
    CompareTabColTables(report, current, saved);
    CompareWindowTables(report, current, saved);
    return report;
}

ModuleReportSides ReportSidesOf(std::string_view moduleName) {
    const std::string folder = ProgramFolder(moduleName);
    ModuleReportSides sides;
    sides.current = SideDirectory(folder, &sides.languageCode);
    sides.saved = SideDirectory(folder + ".sav", nullptr);
    return sides;
}

void LoadReportSide(std::string_view moduleName, const std::string& directory, ModuleTables& tables, bool first) {
    for (TableKind kind : kKinds) {
        // Month and Tab_col belong to the first module of the list, whatever its name.
        const bool read = kind == TableKind::Month || kind == TableKind::TabCol ? first : ModuleHasTable(moduleName, kind);
        if (!read)
            continue;
        ReadLanguageTable(kind, directory + "/" + TableFileName(kind), tables);
    }
}

ReportLng::ReportLng(win::Window* parent)
    : ABaseDialog(parent, "ReportLng", (RegisterLanguageTemplates(), kReportLngTemplate)) {
    AddStatic(kModulesTitle);
    AddButton(kPrint);
    AddButton(kHelp);
    AddButton(win::cmd::Cancel);
    AddPlainListBox(kModules);
    AddControl(kTabs, std::make_unique<win::TabStrip>(), BDLG_TAB_CTRL);
    AddControl(kList, std::make_unique<win::ReportList>(), BDLG_GENERAL);
}

ReportLng::~ReportLng() = default;

const win::MessageMap& ReportLng::ClassMessageMap() {
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                     {win::MapMessage(win::msg::Size, &ReportLng::OnSizeMessage)}};
    return map;
}

bool ReportLng::LoadModules() {
    if (names_.empty())
        return false;
    codes_.clear();
    current_.assign(names_.size(), ModuleTables{});
    saved_.assign(names_.size(), ModuleTables{});
    for (std::size_t i = 0; i < names_.size(); ++i) {
        const ModuleReportSides sides = ReportSidesOf(names_[i]);
        codes_.push_back(sides.languageCode);
        LoadReportSide(names_[i], sides.current, current_[i], i == 0);
        LoadReportSide(names_[i], sides.saved, saved_[i], i == 0);
    }
    return true;
}

void ReportLng::CompareModule(std::size_t position) {
    if (position < current_.size() && position < saved_.size())
        reports_.push_back(CompareModuleTables(current_[position], saved_[position]));
}

void ReportLng::FreeModuleTables() {
    current_.clear();
    saved_.clear();
    current_.shrink_to_fit();
    saved_.shrink_to_fit();
}

bool ReportLng::OnInitDialog() {
    const bool result = ABaseDialog::OnInitDialog();
    const AdminApp* app = GetAdminApp();
    if (app == nullptr || app->ApplicationNames.empty()) {
        EndDialog(win::cmd::Cancel);
        return false;
    }
    auto* list = dynamic_cast<win::ReportList*>(Item(kList));
    auto* tabs = dynamic_cast<win::TabStrip*>(Item(kTabs));
    auto* modules = dynamic_cast<win::ListBox*>(Item(kModules));
    if (list == nullptr || tabs == nullptr || modules == nullptr) {
        EndDialog(win::cmd::Cancel);
        return false;
    }
    list->SetGridLines(true);
    if (const std::vector<std::string> icons = ProgramIconFiles(kProgramAdministration); !icons.empty())
        win::SetWindowIconFile(*this, icons.front());
    names_ = app->ApplicationNames;
    descriptions_ = app->ApplicationDescriptions;
    descriptions_.resize(names_.size());

    const win::Rect work = win::WorkAreaRect();
    Move(win::Rect{work.left + 50, work.top + 75, work.left + 50 + work.Width() - 100,
                   work.top + 75 + work.Height() - 150});
    for (int kind = 0; kind < kReportKinds; ++kind)
        tabs->InsertItem(kind, TableFileName(kKinds[static_cast<std::size_t>(kind)]));
    tabs->InsertItem(kAllFilesTab, "All Files");
    tabs->SetCurSel(0);
    vorla::TextTable* texts = vorla::GetTextTable();
    const auto caption = [texts](const char* attribute) {
        return texts != nullptr ? texts->GetControlText("ReportLng", "ColCaption", attribute, "") : std::string(attribute);
    };
    list->InsertColumn(0, caption("Key"), 150);
    list->InsertColumn(1, caption("NewText"), 200);
    list->InsertColumn(2, caption("OldText"), 200);
    LayoutControls();

    if (!LoadModules()) {
        EndDialog(win::cmd::Cancel);
        return false;
    }
    for (std::size_t i = 0; i < names_.size(); ++i)
        CompareModule(i);
    FreeModuleTables();

    for (const std::string& description : descriptions_)
        modules->AddString(description);
    modules->AddString("All Applications");
    modules->SetCurSel(0);
    Refresh(false);
    return result;
}

void ReportLng::Refresh(bool moduleChanged) {
    auto* modules = dynamic_cast<win::ListBox*>(Item(kModules));
    auto* tabs = dynamic_cast<win::TabStrip*>(Item(kTabs));
    auto* list = dynamic_cast<win::ReportList*>(Item(kList));
    if (modules == nullptr || tabs == nullptr || list == nullptr)
        return;
    const int m = modules->GetCurSel();
    if (m < 0)
        return;
    list->DeleteAllItems();
    if (moduleChanged && reports_.empty()) {
        UpdatePrintButton();
        return;
    }
    const int t = tabs->GetCurSel();
    if (t >= 0) {
        if (static_cast<std::size_t>(m) >= names_.size()) {
            header_ = true;
            for (std::size_t module = reports_.size(); module-- > 0;)
                ShowTab(t, module);
        } else {
            header_ = false;
            ShowTab(t, static_cast<std::size_t>(m));
        }
    }
    UpdatePrintButton();
}

void ReportLng::ShowTab(int tab, std::size_t module) {
    if (tab < kAllFilesTab) {
        ShowKindLines(tab, module);
        return;
    }
    header_ = true;
    for (int kind = kReportKinds; kind-- > 0;)
        ShowKindLines(kind, module);
}

void ReportLng::ShowKindLines(int kind, std::size_t module) {
    auto* list = dynamic_cast<win::ReportList*>(Item(kList));
    if (list == nullptr || module >= reports_.size() || kind < 0 || kind >= kReportKinds)
        return;
    const auto insertTop = [list](const std::string& key, const std::string& newText, const std::string& oldText) {
        const int item = list->InsertItem(0, key);
        list->SetItemText(item, 1, newText);
        list->SetItemText(item, 2, oldText);
    };
    bool any = false;
    for (const LngReportLine& line : reports_[module].kinds[static_cast<std::size_t>(kind)]) {
        if (line.NewText.empty() && line.OldText.empty())
            continue;
        insertTop(line.Key, line.NewText, line.OldText);
        any = true;
    }
    if (!any)
        return;
    if (header_) {
        insertTop("-----------------------------", "", "");
        const std::string code = module < codes_.size() ? codes_[module] : std::string();
        insertTop("\\" + names_[module] + "\\Tab\\" + code + "\\" + TableFileName(kKinds[static_cast<std::size_t>(kind)]),
                  "", "");
    }
    insertTop("", "", "");
}

void ReportLng::UpdatePrintButton() {
    auto* list = dynamic_cast<win::ReportList*>(Item(kList));
    if (win::Window* print = Item(kPrint))
        print->Enable(list != nullptr && list->GetItemCount() > 0);
}

std::vector<std::vector<std::string>> ReportLng::Rows() const {
    std::vector<std::vector<std::string>> rows;
    if (auto* list = dynamic_cast<win::ReportList*>(Item(kList)))
        for (int i = 0; i < list->GetItemCount(); ++i)
            rows.push_back({list->GetItemText(i, 0), list->GetItemText(i, 1), list->GetItemText(i, 2)});
    return rows;
}

void ReportLng::OnOK() {
    ListPrinter printer;
    printer.list = dynamic_cast<win::ReportList*>(Item(kList));
    printer.parent = this;
    if (vorla::TextTable* texts = vorla::GetTextTable()) {
        printer.headerText = texts->GetControlText("Print", "Header", "LngReport", "") + "\r\n";
        printer.pageFormat = texts->GetControlText("Print", "Page", "", "d d");
    }
    printer.Print();
}

void ReportLng::LayoutControls() {
    LayOutReportDialog(*this, {kModulesTitle, kModules, kTabs, kList, kPrint, kHelp, win::cmd::Cancel, 75});
}

win::LResult ReportLng::OnSizeMessage(win::WParam, win::LParam) {
    const win::LResult r = Default();
    if (Item(kModulesTitle) != nullptr)
        LayoutControls();
    return r;
}

bool ReportLng::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kModules && code == win::notify::ListSelChange) {
        Refresh(true);
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

bool ReportLng::OnNotify(win::NotifyHeader& header, win::LResult& result) {
    if (static_cast<int>(header.idFrom) == kTabs && header.code == win::notify::TabSelChange) {
        Refresh(false);
        return true;
    }
    return ABaseDialog::OnNotify(header, result);
}

void RunReportLng(win::Window* parent) {
    ReportLng dialog(parent);
    dialog.DoModal();
}

}  // namespace vorla::admin
