#include "services/jobmgr/JobMPrintDaemon.h"

#include "JobMgrDaemonTemplates.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/ProgramKinds.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/CheckLists.h"
#include "forms/ColumnSets.h"
#include "platform/fs/TempFile.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "print/PrintManager.h"
#include "shell/AMDIMainFrame.h"

namespace win = vorla::win;
using vorla::GetTextTable;
using vorla::ShowMessage;
using vorla::TextTable;

void RegisterJobMgrDaemonTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("jobmgr-daemon", vorla::templates::JobMgrDaemonTemplates());
        return true;
    }();
    (void)done;
}

namespace {

constexpr const char* kForm = "JobMgrPrintDaemon";
constexpr int kPrintConfigView = 1;
constexpr int kMailRuleNone = 1;

std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (std::size_t i = 0; i < names.size(); ++i) joined += (i == 0 ? "" : ",") + names[i];
    return joined;
}

// The library.ini entries the daemon may serve: not the version library, not the
// clients' own and not an outside one.
bool ServedByDaemon(const vorla::LibraryEntry& entry) {
    return !entry.code.empty() && entry.code != "VORLA" && entry.code != "PCVER" && entry.code.rfind("EXT", 0) != 0;
}

std::string WindowText(const char* control, const char* attribute) {
    TextTable* texts = GetTextTable();
    return texts != nullptr ? texts->GetControlText(kForm, control, attribute, "") : std::string(attribute);
}

bool DaemonRunning() { return vorla::FindClientWindow(kProgramPrintDaemon).has_value(); }

}  // namespace

// --- JobMPrintDaemon ------------------------------------------------------------------------------

JobMPrintDaemon::JobMPrintDaemon()
    : ABaseFormView(kForm, (RegisterJobMgrDaemonTemplates(), kJobMPrintDaemonTemplate)),
      settings_(std::make_unique<PrintDaemonSettings>(PrintDaemonSettings::Side::Client)) {
    AddTabCtrl(kTabs, 1);
    AddCheckListCtrl(kTargets, 0);
    AddCheckListCtrl(kLibraries, 0);
    AddStatic(kIntervalLabel);
    AddEdit(kInterval, 3);
    for (int id : {kSetup, kApply, kActivate, kViewLog, kClearLog}) AddButton(id);
    interval_ = settings_->SleepTime();
}

JobMPrintDaemon::~JobMPrintDaemon() = default;

const win::MessageMap& JobMPrintDaemon::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {
                                         win::MapCommand(kViewLog, &JobMPrintDaemon::OnViewLog),
                                         win::MapCommand(kClearLog, &JobMPrintDaemon::OnClearLog),
                                         win::MapCommand(kActivate, &JobMPrintDaemon::OnActivate),
                                         win::MapCommand(kSetup, &JobMPrintDaemon::OnSetup),
                                         win::MapCommand(kApply, &JobMPrintDaemon::OnApply),
                                         win::MapMessage(win::msg::Timer, &JobMPrintDaemon::OnTimer),
                                     }};
    return map;
}

bool JobMPrintDaemon::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::EditChange) {
        if (id == kInterval) {
            OnIntervalChange();
            return true;
        }
        if (id == kTargets || id == kLibraries) {
            MarkChanged();
            return true;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

ACheckListCtrl& JobMPrintDaemon::TargetList() {
    return static_cast<ACheckListCtrl&>(*GetControl(kTargets, BDLG_CHECKLIST_CTRL));
}
ACheckListCtrl& JobMPrintDaemon::LibraryList() {
    return static_cast<ACheckListCtrl&>(*GetControl(kLibraries, BDLG_CHECKLIST_CTRL));
}

void JobMPrintDaemon::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    LoadTargetList();
    FillTargetList();
    FillLibraryList();
}

void JobMPrintDaemon::AddToResizer() {
    using namespace anchor;
    Resizer().AddControl(Child(kTabs), Left | Right | Top | Bottom, kTabs);
    Resizer().AddControl(Child(kTargets), Left | Right | Top, kTargets);
    Resizer().AddControl(Child(kLibraries), Left | Right | Top | Bottom, kLibraries);
    for (int id : {kIntervalLabel, kInterval}) Resizer().AddControl(Child(id), Left | Bottom, id);
    for (int id : {kSetup, kApply, kActivate, kViewLog, kClearLog}) Resizer().AddControl(Child(id), Right | Top, id);
}

void JobMPrintDaemon::SetAvailableTargets(std::vector<std::string> targets) {
    if (targets.size() > static_cast<std::size_t>(PrintDaemonSettings::kMaxTargets))
        targets.resize(PrintDaemonSettings::kMaxTargets);
    available_ = std::move(targets);
}

void JobMPrintDaemon::LoadTargetList() {
    available_ = PrintDaemonSettings::ReadKnownTargets();
    if (available_.empty())
        return;
    // The daemon's own targets are offered too, so that a name missing from the
    // installation's list is not silently dropped at the next Apply.
    bool added = false;
    for (const std::string& name : settings_->Targets()) {
        if (name.empty() || std::find(available_.begin(), available_.end(), name) != available_.end())
            continue;
        if (available_.size() >= static_cast<std::size_t>(PrintDaemonSettings::kMaxTargets))
            break;
        available_.push_back(name);
        added = true;
    }
    if (added)
        SaveTargetList();
}

void JobMPrintDaemon::SaveTargetList() {
    WriteCommonSetting("General", "Targets", JoinNames(available_));
    if (settings_->TargetCount() == 0)
        return;
    // Targets no longer known are dropped from the daemon's list.
    std::vector<std::string> kept;
    for (const std::string& name : settings_->Targets())
        if (std::find(available_.begin(), available_.end(), name) != available_.end())
            kept.push_back(name);
    settings_->ClearTargets();
    for (const std::string& name : kept) settings_->AddTarget(name);
    settings_->WriteTargets();
}

void JobMPrintDaemon::FillTargetList() {
    ACheckListCtrl& list = TargetList();
    list.DeleteAllItems();
    for (const std::string& name : available_) {
        const int row = list.AddEntry(name);
        if (row >= 0)
            list.SetCheck(row, settings_->HasTarget(name) != 0);
    }
    if (list.GetItemCount() > 0) {
        list.SetItemState(0, win::lvis::Selected | win::lvis::Focused, win::lvis::Selected | win::lvis::Focused);
    }
}

void JobMPrintDaemon::FillLibraryList() {
    ACheckListCtrl& list = LibraryList();
    list.DeleteAllItems();
    libraryRows_.clear();
    const vorla::ServiceRouter* router = vorla::GetServiceRouter();
    if (router == nullptr)
        return;
    const auto& libraries = router->Libraries();
    for (std::size_t i = 0; i < libraries.size(); ++i) {
        const vorla::LibraryEntry& entry = libraries[i];
        if (entry.code.empty())
            break;
        if (!ServedByDaemon(entry))
            continue;
        const int row = list.AddEntry(entry.name);
        if (row < 0)
            continue;
        libraryRows_.push_back(static_cast<int>(i));
        list.SetCheck(row, settings_->HasLibrary(entry.code) != 0);
    }
    if (list.GetItemCount() > 0)
        list.SetItemState(0, win::lvis::Selected, win::lvis::Selected);
}

std::string JobMPrintDaemon::LibraryCodeOfRow(int row) const {
    const vorla::ServiceRouter* router = vorla::GetServiceRouter();
    if (router == nullptr || row < 0 || row >= static_cast<int>(libraryRows_.size()))
        return {};
    const auto& libraries = router->Libraries();
    const auto index = static_cast<std::size_t>(libraryRows_[static_cast<std::size_t>(row)]);
    return index < libraries.size() ? libraries[index].code : std::string();
}

void JobMPrintDaemon::SetListHeaders() {
    const std::pair<int, const char*> lists[] = {{kTargets, "Target"}, {kLibraries, "Library"}};
    for (const auto& [id, control] : lists) {
        auto& list = static_cast<ACheckListCtrl&>(*GetControl(id, BDLG_CHECKLIST_CTRL));
        if (list.GetColumnCount() == 0)
            list.InsertColumn(0, "", 0, 0);
        list.SetColumnHeading(0, WindowText(control, "Header"));
        list.SetColumnWidth(0, list.ClientRect().Width());
    }
}

void JobMPrintDaemon::RefreshForm() {
    SetFormEnabled(1);
    RefreshDaemonState();
    settings_->ReadSleepTime();
    interval_ = settings_->SleepTime();
    if (win::Window* edit = Child(kInterval)) {
        settingInterval_ = true;
        edit->SetText(std::to_string(interval_));
        settingInterval_ = false;
    }
    if (win::Window* apply = Child(kApply))
        apply->Enable(false);
    SetListHeaders();
}

void JobMPrintDaemon::OnIntervalChange() {
    if (settingInterval_)
        return;
    win::Window* edit = Child(kInterval);
    if (edit == nullptr)
        return;
    const std::string text = edit->Text().substr(0, 100);
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (!text.empty() && end != text.c_str() && value >= 1 && value <= PrintDaemonSettings::kMaxSleepTime) {
        interval_ = static_cast<int>(value);
        MarkChanged();
        return;
    }
    // Anything else puts the last valid value back at once.
    settingInterval_ = true;
    edit->SetText(std::to_string(interval_));
    settingInterval_ = false;
}

void JobMPrintDaemon::MarkChanged() {
    if (win::Window* apply = Child(kApply))
        apply->Enable(true);
}

bool JobMPrintDaemon::ApplySettings() {
    const std::string typed = Child(kInterval) != nullptr ? Child(kInterval)->Text().substr(0, 3) : std::string();
    settings_->SetSleepTime(std::atoi(typed.c_str()));
    settings_->WriteSleepTime();
    settings_->ClearLibraries();
    settings_->ClearTargets();
    SaveTargetList();

    ACheckListCtrl& targets = TargetList();
    std::vector<std::string> checkedTargets;
    for (int row = 0; row < targets.GetItemCount(); ++row)
        if (targets.GetCheck(row))
            checkedTargets.push_back(targets.GetItemText(row, 0).substr(0, PrintDaemonSettings::kTargetWidth));
    if (checkedTargets.empty()) {
        ShowMessage(this, "HarvoNoTargets", "");
        return false;
    }
    for (const std::string& name : checkedTargets) settings_->AddTarget(name);

    ACheckListCtrl& libraries = LibraryList();
    std::vector<std::string> checkedLibraries;
    for (int row = 0; row < libraries.GetItemCount(); ++row)
        if (libraries.GetCheck(row))
            checkedLibraries.push_back(LibraryCodeOfRow(row));
    if (checkedLibraries.empty()) {
        ShowMessage(this, "HarvoNoLibs", "");
        return false;
    }
    for (const std::string& code : checkedLibraries) settings_->AddLibrary(code);
    settings_->WriteLibraries();
    settings_->WriteTargets();
    if (win::Window* apply = Child(kApply))
        apply->Enable(false);
    return true;
}

void JobMPrintDaemon::OnApply() {
    ApplySettings();
    if (win::Window* apply = Child(kApply))
        apply->Enable(false);
    // The running daemon keeps its settings until it reloads them or starts again.
    if (DaemonRunning())
        ShowMessage(this, "HarvoRunning", "");
}

void JobMPrintDaemon::OnActivate() {
    ApplySettings();
    if (DaemonRunning()) {
        const int answer = vorla::SendToClient(kProgramPrintDaemon, kDaemonCloseRequest, nullptr);
        // A daemon that closes inside the request answers nothing.
        if (answer == 1 || answer == vorla::kClientOk)
            RefreshDaemonState();
        return;
    }
    AMDIMainFrame* frame = GetMainFrame();
    if (frame != nullptr && frame->StartPrintDaemon() == vorla::kStartStarted)
        RefreshDaemonState();
}

void JobMPrintDaemon::SetActivateText(const char* attribute) {
    if (win::Window* activate = Child(kActivate))
        activate->SetText(WindowText("Btn", attribute));
}

void JobMPrintDaemon::LockPage(bool locked) {
    for (int id : {kActivate, kTargets, kLibraries, kApply, kSetup, kInterval})
        if (win::Window* w = Child(id))
            w->Enable(!locked);
}

void JobMPrintDaemon::RefreshDaemonState() {
    if (DaemonRunning()) {
        SetTimer(kBusyTimer, kBusyPollMs);
        return;
    }
    SetActivateText("Activate");
    LockPage(false);
}

win::LResult JobMPrintDaemon::OnTimer(win::WParam id, win::LParam) {
    if (id != kBusyTimer)
        return 0;
    KillTimer(kBusyTimer);
    SetActivateText("Deactivate");
    LockPage(true);
    std::error_code error;
    if (!std::filesystem::exists(DaemonFile("Busy.txt"), error))
        LockPage(false);  // the cycle is over: the page unlocks until the next refresh
    else
        SetTimer(kBusyTimer, kBusyPollMs);
    return 0;
}

void JobMPrintDaemon::OnSetup() {
    JobMgrTargetSetup dialog(*this);
    if (dialog.DoModal() != win::cmd::Ok)
        return;
    FillTargetList();
    MarkChanged();
}

std::string JobMPrintDaemon::DaemonFile(const char* name) {
    std::string path;
    if (!MakeProfileCommonPath(path, {"files", name}))
        return {};
    return path;
}

void JobMPrintDaemon::OnViewLog() {
    const std::string log = DaemonFile("harvo.log");
    std::ifstream in(log, std::ios::binary);
    if (log.empty() || !in)
        return;
    // The preview may rename or delete the section file it is given: it gets a
    // private copy, never the daemon's log itself.
    auto copy = vorla::platform::TempFile::Create(vorla::platform::PrivateTempDirectory());
    if (!copy)
        return;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!copy->Write(bytes) || !copy->Close())
        return;
    copy->Keep();
    if (PrintManager* manager = GetPrintManager())
        manager->ProcessSection("", copy->Path(), "", kPrintConfigView, kMailRuleNone, nullptr, false, nullptr,
                                nullptr);
}

void JobMPrintDaemon::OnClearLog() {
    const std::string log = DaemonFile("harvo.log");
    std::ofstream out;
    if (!log.empty())
        out.open(log, std::ios::binary | std::ios::trunc);
    if (!out)
        ShowMessage(this, "LogFileClearFail", "");
}

// --- JobMgrTargetSetup ----------------------------------------------------------------------------

JobMgrTargetSetup::JobMgrTargetSetup(JobMPrintDaemon& view)
    : ABaseDialog(&view, "JobMgrTargetSetup", (RegisterJobMgrDaemonTemplates(), kJobMgrTargetSetupTemplate)),
      view_(view) {
    AddListBox(kList);
    AddStatic(kNameLabel);
    AddEdit(kName, static_cast<int>(PrintDaemonSettings::kTargetWidth));
    for (int id : {kAdd, kDelete, static_cast<int>(win::cmd::Ok), static_cast<int>(win::cmd::Help)}) AddButton(id);
}

AListBox& JobMgrTargetSetup::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

bool JobMgrTargetSetup::OnInitDialog() {
    using namespace anchor;
    Resizer().AddControl(Child(kList), Left | Right | Top | Bottom, kList);
    Resizer().AddControl(Child(kNameLabel), Left | Bottom, kNameLabel);
    Resizer().AddControl(Child(kName), Left | Right | Bottom, kName);
    for (int id : {kAdd, kDelete}) Resizer().AddControl(Child(id), Right | Top, id);
    for (int id : {static_cast<int>(win::cmd::Ok), static_cast<int>(win::cmd::Help)})
        Resizer().AddControl(Child(id), Right | Bottom, id);
    const bool result = ABaseDialog::OnInitDialog();
    for (const std::string& name : view_.AvailableTargets()) AddTargetLine(name);
    UpdateButtons();
    return result;
}

void JobMgrTargetSetup::AddTargetLine(const std::string& name) {
    const char direction = CurrentLanguageDirection();
    TaggedStringList values;
    values.Add('L', name);
    values.SetKey(name);
    List().AddLine(BuildColumnLine(values, "JOBMGR_SETUP_TARGETS", direction));
}

std::string JobMgrTargetSetup::NameText() const {
    const win::Window* edit = const_cast<JobMgrTargetSetup*>(this)->Child(kName);
    return edit != nullptr ? edit->Text().substr(0, PrintDaemonSettings::kTargetWidth) : std::string();
}

bool JobMgrTargetSetup::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if ((id == kList && code == win::notify::ListSelChange) || (id == kName && code == win::notify::EditChange)) {
        UpdateButtons();
        return true;
    }
    if (code == win::notify::Clicked && id == kAdd) {
        OnAdd();
        return true;
    }
    if (code == win::notify::Clicked && id == kDelete) {
        OnDelete();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void JobMgrTargetSetup::UpdateButtons() {
    AListBox& list = List();
    if (win::Window* del = Child(kDelete))
        del->Enable(list.GetCurSel() >= 0);
    const std::string name = NameText();
    bool known = false;
    for (int i = 0; i < list.LineCount() && !known; ++i) {
        std::string text;
        list.GetLineText(text, i);
        known = text == name;
    }
    if (win::Window* add = Child(kAdd))
        add->Enable(!name.empty() && !known);
}

void JobMgrTargetSetup::OnAdd() {
    win::Window* add = Child(kAdd);
    if (add == nullptr || !add->IsEnabled() || !add->IsVisible())
        return;
    changed_ = true;
    AListBox& list = List();
    const int selected = list.GetCurSel();
    AddTargetLine(PrintDaemonSettings::RemoveBlanks(NameText()));
    if (win::Window* edit = Child(kName))
        edit->SetText("");
    list.SetCurSel(selected >= 0 && selected < list.LineCount() ? selected : list.LineCount() - 1);
    UpdateButtons();
}

void JobMgrTargetSetup::OnDelete() {
    win::Window* del = Child(kDelete);
    if (del == nullptr || !del->IsEnabled() || !del->IsVisible())
        return;
    AListBox& list = List();
    const int selected = list.GetCurSel();
    if (selected < 0)
        return;
    changed_ = true;
    list.DeleteLine(selected);
    list.SetCurSel(selected < list.LineCount() ? selected : list.LineCount() - 1);
    UpdateButtons();
}

void JobMgrTargetSetup::OnOK() {
    if (!changed_) {
        EndDialog(win::cmd::Cancel);
        return;
    }
    std::vector<std::string> names;
    AListBox& list = List();
    for (int i = 0; i < list.LineCount(); ++i) {
        std::string text;
        list.GetLineText(text, i);
        names.push_back(text);
    }
    view_.SetAvailableTargets(std::move(names));
    EndDialog(win::cmd::Ok);
}
