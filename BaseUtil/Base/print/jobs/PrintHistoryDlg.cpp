#include "print/jobs/PrintHistoryDlg.h"

#include <filesystem>

#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/ControlResizer.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/MessageBox.h"
#include "platform/win/MessageMap.h"
#include "print/PrintManager.h"
#include "print/jobs/PrintBrowser.h"

namespace fs = std::filesystem;
using vorla::win::LParam;
using vorla::win::LResult;
using vorla::win::TreeItem;
using vorla::win::WParam;

namespace {

std::function<void(const XslCreatorRequest&)>& XslHook() {
    static std::function<void(const XslCreatorRequest&)> hook;
    return hook;
}

}  // namespace

void SetXslCreatorHook(std::function<void(const XslCreatorRequest&)> hook) {
    XslHook() = std::move(hook);
}

const std::vector<std::string>& PrintHistoryDlg::ConfigKeys() {
    static const std::vector<std::string> keys{"PRINT_CONF_NORMAL", "PRINT_CONF_VIEW", "PRINT_CONF_RAW_XML",
                                               "PRINT_CONF_BROWSE_XML", "PRINT_CONF_BROWSE_HTML"};
    return keys;
}
const std::vector<std::string>& PrintHistoryDlg::SetupTypeKeys() {
    static const std::vector<std::string> keys{"MAIL_SETUP_PRINT", "MAIL_SETUP_MAIL", "MAIL_SETUP_BOTH"};
    return keys;
}

PrintHistoryDlg::PrintHistoryDlg(vorla::win::Window* parent, std::string library,
                                 std::function<std::string(const std::string&)> menuText)
    : ABaseDialog(parent, "PrintHistory", (RegisterPrintJobTemplates(), kTemplate)),
      library_(std::move(library)),
      menuText_(std::move(menuText)) {
    for (int id : {vorla::win::cmd::Ok, vorla::win::cmd::Cancel, kHelp, kRefresh, kXslCreator, kDelete})
        AddButton(id);
    AddControl(kTree, std::make_unique<vorla::win::TreeView>(), BDLG_GENERAL);
    AddControl(kList, std::make_unique<vorla::win::ReportList>(), BDLG_GENERAL);
    for (int id : {kConfig, kSetupType, kPrintSetup}) AddComboBox(id);
    for (int id : {kConfigLabel, kSetupTypeLabel, kPrintSetupLabel, kMailLabel}) AddStatic(id);
    AddEdit(kPreview, 0);
    AddEdit(kMail, 255);
    if (PrintManager* m = GetPrintManager())
        config_ = m->printConfig;
}

const vorla::win::MessageMap& PrintHistoryDlg::ClassMessageMap() {
    namespace n = vorla::win::notify;
    static const vorla::win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {vorla::win::MapCommand(kRefresh, &PrintHistoryDlg::OnRefresh),
         vorla::win::MapCommand(kXslCreator, &PrintHistoryDlg::OnXslCreator),
         vorla::win::MapCommand(kDelete, &PrintHistoryDlg::OnDelete),
         vorla::win::MapNotify(n::TreeSelChanged, kTree, &PrintHistoryDlg::OnTreeSelChanged),
         vorla::win::MapNotify(n::ListItemChanged, kList, &PrintHistoryDlg::OnListItemChanged),
         vorla::win::MapNotify(n::Click, kList, &PrintHistoryDlg::KeepSelection),
         vorla::win::MapNotify(n::DblClick, kList, &PrintHistoryDlg::KeepSelection),
         vorla::win::MapNotify(n::RightClick, kList, &PrintHistoryDlg::KeepSelection),
         vorla::win::MapControl(n::ComboSelChange, kConfig, &PrintHistoryDlg::OnConfigChange),
         vorla::win::MapControl(n::ComboSelChange, kSetupType, &PrintHistoryDlg::OnSetupTypeChange),
         vorla::win::MapControl(n::ComboSelChange, kPrintSetup, &PrintHistoryDlg::OnPrintSetupChange),
         vorla::win::MapControl(n::EditChange, kMail, &PrintHistoryDlg::OnMailChange),
         vorla::win::MapMessage(vorla::win::msg::Size, &PrintHistoryDlg::OnSizeMessage),
         vorla::win::MapMessage(vorla::win::msg::Destroy, &PrintHistoryDlg::OnDestroyMessage)}};
    return map;
}

vorla::win::TreeView* PrintHistoryDlg::Tree() {
    return dynamic_cast<vorla::win::TreeView*>(GetControl(kTree, BDLG_GENERAL));
}
vorla::win::ReportList* PrintHistoryDlg::List() {
    return dynamic_cast<vorla::win::ReportList*>(GetControl(kList, BDLG_GENERAL));
}
vorla::win::ComboBox* PrintHistoryDlg::Combo(int id) {
    return dynamic_cast<vorla::win::ComboBox*>(GetControl(id, BDLG_COMBO));
}

std::string PrintHistoryDlg::Text(const std::string& control, const std::string& attribute,
                                  const std::string& fallback, const char* signature) {
    vorla::TextTable* table = vorla::GetTextTable();
    std::string text =
        table != nullptr ? table->GetControlText("PrintHistory", control, attribute, signature) : std::string();
    return text.empty() ? fallback : text;
}

bool PrintHistoryDlg::OnInitDialog() {
    using namespace anchor;
    Resizer().AddControl(Item(kTree), Left | Top | Bottom, kTree);
    Resizer().AddControl(Item(kList), Left | Right | Top, kList);
    Resizer().AddControl(Item(kPreview), Left | Right | Top | Bottom, kPreview);
    for (int id : {kConfigLabel, kSetupTypeLabel, kPrintSetupLabel, kMailLabel})
        Resizer().AddControl(Item(id), Left | Bottom, id);
    for (int id : {kConfig, kSetupType, kPrintSetup, kMail}) Resizer().AddControl(Item(id), Left | Right | Bottom, id);
    for (int id : {vorla::win::cmd::Ok, kRefresh, kXslCreator, kDelete}) Resizer().AddControl(Item(id), Right | Top, id);
    for (int id : {vorla::win::cmd::Cancel, kHelp}) Resizer().AddControl(Item(id), Right | Bottom, id);
    if (!ABaseDialog::OnInitDialog())
        return false;
    vorla::win::ReportList* list = List();
    if (Tree() == nullptr || list == nullptr || Item(kPreview) == nullptr) {
        EndDialog(vorla::win::cmd::Cancel);
        return false;
    }
    // The title names the library.
    std::string title = Text("Title", "Text", "Print history - %s", "s");
    SetText(vorla::FormatWithArgs(title, {library_}, 1000));
    int width = list->ClientRect().right;
    list->InsertColumn(0, Text("ColCaption", "FileName", "File name"), width * 2 / 3);
    list->InsertColumn(1, Text("ColCaption", "Size", "Size"), width / 3);
    for (auto [id, attribute] : {std::pair{kConfigLabel, "PrintConfig"}, {kPrintSetupLabel, "PrintSetup"},
                                 {kSetupTypeLabel, "SetupType"}, {kMailLabel, "MailAddress"}})
        if (Item(id) != nullptr)
            Item(id)->SetText(Text("Static", attribute, Item(id)->Text()));
    // The form: configurations, print set-up (kept between runs), mail set-up.
    vorla::win::ComboBox* config = Combo(kConfig);
    for (const auto& key : ConfigKeys()) config->AddString(menuText_ ? menuText_(key) : key);
    int current = config_ >= 0 && config_ < static_cast<int>(ConfigKeys().size()) ? config_ : 0;
    if (config->SetCurSel(current) < 0 && config->GetCount() > 0)
        config->SetCurSel(0);
    vorla::win::ComboBox* setup = Combo(kPrintSetup);
    setup->AddString(Text("PrintSetup", "Yes", "Yes"));
    setup->AddString(Text("PrintSetup", "No", "No"));
    std::string stored;
    ReadCommonGuiSysSetting("PrintHistory", "PrintSetup", "Y", stored, 16, 0, 0);
    printSetup_ = stored.empty() || stored[0] != 'N';
    setup->SetCurSel(printSetup_ ? 0 : 1);
    vorla::win::ComboBox* type = Combo(kSetupType);
    for (const auto& key : SetupTypeKeys()) type->AddString(menuText_ ? menuText_(key) : key);
    type->SetCurSel(0);
    EnableMailOptions(config_ == 0);
    Item(kMail)->Enable(false);
    Item(kXslCreator)->Enable(false);
    Item(vorla::win::cmd::Ok)->Enable(false);
    Item(kDelete)->Enable(false);
    FillTree();
    // Over most of the main window's client area, leaving its bars free.
    if (vorla::win::Window* main = Parent(); main != nullptr && main->IsWindow()) {
        vorla::win::Rect client = main->ClientRect();
        int w = client.Width(), h = client.Height();
        vorla::win::Point at = main->ClientToScreen({w / 60, h / 15});
        int width = w - 2 * (w / 60), height = h - h / 7 - h / 15;
        vorla::win::Rect own = WindowRect();
        if (width >= own.Width() && height >= own.Height())
            Move({at.x, at.y, at.x + width, at.y + height});
    }
    return true;
}

void PrintHistoryDlg::FillTree() {
    vorla::win::TreeView* tree = Tree();
    filling_ = true;
    tree->DeleteAllItems();
    history_.clear();
    errors_.clear();
    std::string history = PrintHistoryRoot(library_, false);
    if (!history.empty()) {
        AddRoot(history, kHistoryRootMarker, Text("TreeRoot", "History", "History"));
        AddRoot(PrintHistoryRoot(library_, true), kErrorsRootMarker, Text("TreeRoot", "Errors", "Errors"));
    }
    filling_ = false;
    ShowFolderFiles(false);
}

void PrintHistoryDlg::AddRoot(const std::string& path, int marker, const std::string& caption) {
    vorla::win::TreeView* tree = Tree();
    TreeItem root = tree->InsertItem(caption);
    tree->SetItemData(root, static_cast<std::uintptr_t>(marker));
    auto& days = marker == kErrorsRootMarker ? errors_ : history_;
    vorla::win::BeginWaitCursor();
    days = ScanHistoryRoot(path, marker);
    for (std::size_t i = 0; i < days.size(); ++i) {
        TreeItem day = tree->InsertItem(days[i].name, root);
        tree->SetItemData(day, i);
        AddTimeItems(day, days[i], i);
    }
    vorla::win::EndWaitCursor();
    tree->Expand(root, true);
    // The newest hour of History is selected; under Errors it is only opened.
    TreeItem first = tree->GetChildItem(root);
    TreeItem hour = first != 0 ? tree->GetChildItem(first) : 0;
    if (hour != 0) {
        tree->Expand(first, true);
        if (marker == kHistoryRootMarker)
            tree->SelectItem(hour);
    }
}

void PrintHistoryDlg::AddTimeItems(TreeItem dayItem, const HistoryDateFolder& day, std::size_t) {
    vorla::win::TreeView* tree = Tree();
    for (std::size_t j = 0; j < day.timeFolders.size(); ++j) {
        TreeItem item = tree->InsertItem(day.timeFolders[j].name, dayItem);
        tree->SetItemData(item, j);
    }
}

int PrintHistoryDlg::RootMarker(TreeItem item) {
    vorla::win::TreeView* tree = Tree();
    while (item != 0 && tree->GetParentItem(item) != 0) item = tree->GetParentItem(item);
    return item != 0 ? static_cast<int>(tree->GetItemData(item)) : 0;
}

bool PrintHistoryDlg::HourOf(TreeItem item, HistoryDateFolder*& day, HistoryTimeFolder*& hour) {
    vorla::win::TreeView* tree = Tree();
    TreeItem dayItem = item != 0 ? tree->GetParentItem(item) : 0;
    TreeItem root = dayItem != 0 ? tree->GetParentItem(dayItem) : 0;
    if (root == 0 || tree->GetParentItem(root) != 0)
        return false;
    auto& days = RootMarker(item) == kErrorsRootMarker ? errors_ : history_;
    std::size_t d = tree->GetItemData(dayItem), h = tree->GetItemData(item);
    if (d >= days.size() || h >= days[d].timeFolders.size())
        return false;
    day = &days[d];
    hour = &days[d].timeFolders[h];
    return true;
}

void PrintHistoryDlg::ClearFileViews() {
    Item(vorla::win::cmd::Ok)->Enable(false);
    Item(kDelete)->Enable(false);
    Item(kXslCreator)->Enable(false);
    filling_ = true;
    List()->DeleteAllItems();
    filling_ = false;
    currentPath_.clear();
    selected_ = 0;
    ShowPreview("");
}

void PrintHistoryDlg::ShowFolderFiles(bool refresh) {
    ClearFileViews();
    HistoryDateFolder* day = nullptr;
    HistoryTimeFolder* hour = nullptr;
    if (!HourOf(Tree()->GetSelectedItem(), day, hour))
        return;
    if (!hour->listed || refresh)
        ListHistoryFiles(*hour);
    vorla::win::ReportList* list = List();
    filling_ = true;
    for (std::size_t i = 0; i < hour->files.size(); ++i) {
        int item = list->InsertItem(static_cast<int>(i), hour->files[i].name);
        list->SetItemData(item, i);
        list->SetItemText(item, 1, hour->files[i].size);
    }
    filling_ = false;
    if (list->GetItemCount() > 0)
        list->SetItemState(0, vorla::win::lvis::Selected | vorla::win::lvis::Focused,
                           vorla::win::lvis::Selected | vorla::win::lvis::Focused);
}

void PrintHistoryDlg::ShowPreview(const std::string& path) {
    preview_ = path.empty() ? std::vector<std::string>{} : HistoryPreviewLines(path);
    std::string text;
    for (const auto& line : preview_) text += line + "\r\n";
    if (Item(kPreview) != nullptr)
        Item(kPreview)->SetText(text);
}

std::vector<std::string> PrintHistoryDlg::SelectedPaths() {
    std::vector<std::string> paths;
    HistoryDateFolder* day = nullptr;
    HistoryTimeFolder* hour = nullptr;
    if (!HourOf(Tree()->GetSelectedItem(), day, hour))
        return paths;
    vorla::win::ReportList* list = List();
    for (int i = list->GetNextSelected(); i >= 0; i = list->GetNextSelected(i)) {
        std::size_t entry = list->GetItemData(i);
        if (entry < hour->files.size())
            paths.push_back(hour->files[entry].path);
    }
    return paths;
}

void PrintHistoryDlg::OnTreeSelChanged(vorla::win::NotifyHeader&, LResult& result) {
    result = 0;
    if (!filling_)
        ShowFolderFiles(false);
}

void PrintHistoryDlg::OnListItemChanged(vorla::win::NotifyHeader& header, LResult&) {
    if (filling_)
        return;
    auto& n = static_cast<vorla::win::ListViewNotify&>(header);
    std::vector<std::string> paths = SelectedPaths();
    selected_ = static_cast<int>(paths.size());
    currentPath_ = paths.size() == 1 ? paths[0] : std::string();
    Item(kMail)->Enable(selected_ == 1 && config_ == 0);
    bool nowSelected = (n.newState & vorla::win::lvis::Selected) != 0;
    if (nowSelected) {
        ShowPreview(currentPath_);
        PrintJobDescriptor job;
        if (PrintManager* m = GetPrintManager(); m != nullptr && !currentPath_.empty())
            m->ParseSectionHeader(currentPath_, job);
        Item(kMail)->SetText(job.emailAddress);
        mail_ = job.emailAddress;
    }
    if (selected_ == 1) {
        PrintJobDescriptor job;
        if (PrintManager* m = GetPrintManager())
            m->ParseSectionHeader(currentPath_, job);
        Item(vorla::win::cmd::Ok)->Enable(true);
        Item(kDelete)->Enable(true);
        Item(kXslCreator)->Enable(job.printType == PRINT_TYPE_XML_XSL && XslHook() != nullptr);
    } else {
        Item(vorla::win::cmd::Ok)->Enable(selected_ > 0);
        Item(kDelete)->Enable(selected_ > 0);
        Item(kXslCreator)->Enable(false);
    }
}

// A click beside the items never leaves the list without a selection: the last item
// is taken.
void PrintHistoryDlg::KeepSelection(vorla::win::NotifyHeader&, LResult&) {
    vorla::win::ReportList* list = List();
    int count = list->GetItemCount();
    if (count > 0 && list->GetSelectedCount() == 0)
        list->SetItemState(count - 1, vorla::win::lvis::Selected | vorla::win::lvis::Focused,
                           vorla::win::lvis::Selected | vorla::win::lvis::Focused);
}

void PrintHistoryDlg::EnableMailOptions(bool on) {
    for (int id : {kSetupType, kMail, kPrintSetup})
        if (Item(id) != nullptr)
            Item(id)->Enable(on);
}

void PrintHistoryDlg::OnConfigChange() {
    vorla::win::ComboBox* combo = Combo(kConfig);
    int sel = combo->GetCurSel();
    if (sel < 0) {
        if (PrintManager* m = GetPrintManager())
            config_ = m->printConfig;
    } else {
        std::string text = combo->GetLBText(sel);
        for (std::size_t i = 0; i < ConfigKeys().size(); ++i)
            if ((menuText_ ? menuText_(ConfigKeys()[i]) : ConfigKeys()[i]) == text)
                config_ = static_cast<int>(i);
    }
    EnableMailOptions(config_ == 0);
    if (config_ == 0 && selected_ != 1)
        Item(kMail)->Enable(false);
}

void PrintHistoryDlg::OnSetupTypeChange() {
    vorla::win::ComboBox* combo = Combo(kSetupType);
    int sel = combo->GetCurSel();
    setupType_ = 0;
    if (sel < 0)
        return;
    std::string text = combo->GetLBText(sel);
    for (std::size_t i = 0; i < SetupTypeKeys().size(); ++i)
        if ((menuText_ ? menuText_(SetupTypeKeys()[i]) : SetupTypeKeys()[i]) == text)
            setupType_ = static_cast<int>(i);
}

void PrintHistoryDlg::OnPrintSetupChange() {
    printSetup_ = Combo(kPrintSetup)->GetCurSel() != 1;
}

void PrintHistoryDlg::OnMailChange() {
    mail_ = Item(kMail)->Text();
    if (mail_.empty()) {
        // Clearing the address goes back to printing.
        vorla::win::ComboBox* type = Combo(kSetupType);
        std::string print = menuText_ ? menuText_(SetupTypeKeys()[0]) : SetupTypeKeys()[0];
        int at = type->FindString(-1, print);
        type->SetCurSel(at < 0 ? 0 : at);
        OnSetupTypeChange();
    }
}

void PrintHistoryDlg::OnOK() {
    if (!Item(vorla::win::cmd::Ok)->IsEnabled() || !Item(vorla::win::cmd::Ok)->IsVisible())
        return;
    PrintManager* m = GetPrintManager();
    if (m == nullptr)
        return;
    bool errors = RootMarker(Tree()->GetSelectedItem()) == kErrorsRootMarker;
    std::vector<std::string> paths = SelectedPaths();
    int config = config_, setup = setupType_;
    std::string address = mail_;
    if (config != 0) {
        address.clear();
        setup = 0;
    } else if (address.empty() && (setup == 1 || setup == 2) && paths.size() == 1) {
        if (vorla::ShowMessage(this, "IDS_CANNOT_SEND_MAIL", "", {}) != vorla::win::cmd::Ok)
            return;
        setup = 0;
    } else if (setup == 0) {
        address.clear();
    }
    bool removed = false;
    for (const std::string& path : paths) {
        std::string to = paths.size() == 1 ? address : std::string();
        int done = m->ProcessSection(library_, path, "", config, setup, to.c_str(), printSetup_, nullptr, nullptr);
        if (config == 0 && (setup == 0 || setup == 2))
            if (PrintJobRunnerSeam* runner = m->GetJobRunner())
                runner->StartThread("", printSetup_, "");
        if (errors && done == 1 && config == 0 && RemoveReprintedError(path) >= 0)
            removed = true;
    }
    if (removed) {
        // Emptied folders went with the files: the tree is built again.
        FillTree();
    }
}

void PrintHistoryDlg::OnRefresh() {
    vorla::win::TreeView* tree = Tree();
    TreeItem item = tree->GetSelectedItem();
    HistoryDateFolder* day = nullptr;
    HistoryTimeFolder* hour = nullptr;
    if (item == 0) {
        ClearFileViews();
    } else if (HourOf(item, day, hour)) {
        ShowFolderFiles(true);
    } else {
        FillTree();
    }
}

void PrintHistoryDlg::OnDelete() {
    if (!Item(kDelete)->IsEnabled())
        return;
    for (const std::string& path : SelectedPaths()) {
        std::error_code ec;
        // Only the file itself; a link is removed, never what it points to.
        fs::remove(path, ec);
    }
    OnRefresh();
}

void PrintHistoryDlg::OnXslCreator() {
    if (currentPath_.empty() || !XslHook())
        return;
    XslPrintoutScan scan = ScanXslPrintout(currentPath_);
    if (!scan.readable)
        return;
    if (!scan.xml) {
        vorla::win::MessageBox(this, "Sorry, this is not an XML file!", "", vorla::win::mb::Ok);
        return;
    }
    XslCreatorRequest request{this,          currentPath_,         library_,           scan.sections,
                              scan.subLibraryAddress, scan.patronAddress, scan.vendorAddress,
                              scan.transferAddress};
    XslHook()(request);
}

LResult PrintHistoryDlg::OnSizeMessage(WParam, LParam) {
    LResult r = Default();
    Resizer().Reposition(*this);
    if (vorla::win::ReportList* list = List(); list != nullptr && list->GetColumnCount() == 2) {
        int width = list->ClientRect().right;
        list->SetColumnWidth(0, width * 2 / 3);
        list->SetColumnWidth(1, width / 3);
    }
    return r;
}

void PrintHistoryDlg::OnDestroyMessage() {
    if (vorla::win::ComboBox* setup = Combo(kPrintSetup))
        WriteCommonGuiSysSetting("PrintHistory", "PrintSetup", setup->GetCurSel() == 1 ? "N" : "Y");
    Default();
}

void RunPrintHistoryDlg(vorla::win::Window* parent, const std::string& library,
                        std::function<std::string(const std::string&)> menuText) {
    PrintHistoryDlg dialog(parent, library, std::move(menuText));
    dialog.DoModal();
}
