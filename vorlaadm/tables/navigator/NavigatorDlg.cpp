#include "vorlaadm/tables/navigator/NavigatorDlg.h"

#include <cerrno>

#include "NavigatorTemplates.h"
#include "core/BusyIndicator.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "platform/win/Template.h"
#include "vorlaadm/config/AdminMainFrame.h"
#include "vorlaadm/config/AdminOperations.h"

namespace vorlaadm::tables {

using namespace vorla::win;

namespace {

void RegisterNavigatorTemplates() {
    static const bool done = [] {
        Templates().AddSource("vorlaadm navigator", vorla::templates::NavigatorTemplates());
        return true;
    }();
    (void)done;
}

// A directory node's item data: the library index and, above it, the directory index + 1.
constexpr std::uintptr_t kDirectoryShift = 16;
std::uintptr_t DirectoryData(int library, int directory) {
    return static_cast<std::uintptr_t>(library) | (static_cast<std::uintptr_t>(directory + 1) << kDirectoryShift);
}

// The server's time of a table as the list shows it: date and time, or the text as sent.
std::string ShownServerTime(const std::string& date, const std::string& time) {
    if (date.size() != 8 || time.size() != 6)
        return date + " " + time;
    return date.substr(6, 2) + "/" + date.substr(4, 2) + "/" + date.substr(0, 4) + " " + time.substr(0, 2) + ":" +
           time.substr(2, 2);
}

// The lock column: the end of the lock (its first fourteen digits) for a locked table.
std::string ShownLock(const NavFileEntry& e) {
    if ((e.lockState != "Y" && e.lockState != "O") || e.lockedBy.size() < 12)
        return {};
    const std::string& s = e.lockedBy;
    return s.substr(8, 2) + ":" + s.substr(10, 2) + " " + s.substr(6, 2) + "/" + s.substr(4, 2) + "/" + s.substr(0, 4);
}

std::string NavigatorText(std::string_view control, std::string_view attribute) {
    vorla::TextTable* texts = vorla::GetTextTable();
    return texts != nullptr ? texts->GetControlText("Navigator", control, attribute, "") : std::string(attribute);
}

std::string TrimSize(const std::string& size) {
    const std::size_t at = size.find_first_not_of("0 ");
    return at == std::string::npos ? "0" : size.substr(at);
}

}  // namespace

CNavigatorDlg::CNavigatorDlg(Window* parent)
    : ABaseDialog(parent, "Navigator", (RegisterNavigatorTemplates(), kNavigatorTemplate)) {
    for (int id : {kGet, kCheckOut, kRefresh, kCheckIn, kEdit, kCheckAll, kPrint, kFind, kCancel, kHelp})
        AddButton(id);
    SetPlacementMode(0);
}

CNavigatorDlg::~CNavigatorDlg() { tree_.SetOwner(nullptr); }

const MessageMap& CNavigatorDlg::ClassMessageMap() {
    static const MessageMap map{&ABaseDialog::ClassMessageMap(),
                                {
                                    MapMessage(msg::Size, &CNavigatorDlg::OnSize),
                                }};
    return map;
}

bool CNavigatorDlg::OnInitDialog() {
    ABaseDialog::OnInitDialog();
    vorla::BeginServerWait();
    vorla::requests::RequestResult out = model_.LoadLibraries(GetStaffUser());
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        EndDialog(2);
        return false;
    }
    const Rect client = ClientRect();
    if (!tree_.CreateTree(*this, kTreeId, Rect{0, 0, client.Width() / 3, client.Height()}) ||
        !list_.Create("reportlist", "", style::Child | style::Visible | style::ReportView | style::Border,
                      Rect{0, 0, client.Width() / 2, client.Height()}, this, kListId)) {
        EndDialog(2);
        return false;
    }
    tree_.SetOwner(this);
    list_.SetNavigator(this);
    list_.SetFont(WindowFont());
    list_.SetSmallImages({});
    tree_.SetImageList({502, 507});
    const char* const kColumns[] = {"FileName", "Description", "ServerTime", "Size", "Locked", "LocalTime"};
    for (int c = 0; c < 6; ++c)
        list_.InsertColumn(c, NavigatorText("ColCaption", kColumns[c]), 80, c == 3 ? 1 : 0);
    if (!FillLibraryTree()) {
        vorla::ShowMessage(this, "IDE_FAILED_TO_CREATE_TREE", "");
        EndDialog(2);
        return false;
    }
    for (int id : {kCheckOut, kCheckIn, kEdit, kCheckAll, kPrint, kGet, kFind, kRefresh})
        EnableButton(id, false);
    Layout();
    return true;
}

LResult CNavigatorDlg::OnSize(WParam w, LParam l) {
    (void)w;
    (void)l;
    const LResult r = Default();
    if (tree_.IsWindow() && list_.IsWindow())
        Layout();
    return r;
}

void CNavigatorDlg::Layout() {
    Window* cancel = Item(kCancel);
    if (cancel == nullptr)
        return;
    const Rect client = ClientRect();
    const Rect button = cancel->WindowRect();
    const int bw = button.Width(), bh = button.Height();
    const int x = client.Width() - bw - 10;
    const int paneWidth = std::max(40, client.Width() - bw - 30);
    const int paneHeight = std::max(40, client.Height() - 15);
    const int treeWidth = paneWidth / 3;
    tree_.Move(Rect{10, 10, 10 + treeWidth, 10 + paneHeight});
    list_.Move(Rect{10 + treeWidth + 4, 10, 10 + paneWidth, 10 + paneHeight});
    const int order[] = {kGet, kCheckOut, kRefresh, kCheckIn, kEdit, kCheckAll, kPrint, kFind};
    for (int k = 0; k < 8; ++k)
        if (Window* b = Item(order[k]))
            b->Move(Rect{x, 10 + k * (bh + 5), x + bw, 10 + k * (bh + 5) + bh});
    if (Window* help = Item(kHelp))
        help->Move(Rect{x, client.Height() - bh - 5, x + bw, client.Height() - 5});
    cancel->Move(Rect{x, client.Height() - 2 * bh - 10, x + bw, client.Height() - bh - 10});
    const int w = list_.ClientRect().Width();
    const int widths[] = {w / 4, w / 4, w / 8, w / 8 - 15, w / 8 + 10, w / 8 + 5};
    for (int c = 0; c < 6; ++c)
        list_.SetColumnWidth(c, std::max(20, widths[c]));
}

bool CNavigatorDlg::FillLibraryTree() {
    tree_.DeleteAllItems();
    library_ = directory_ = -1;
    auto& libraries = model_.Libraries();
    if (libraries.empty())
        return false;
    for (int i = 0; i < static_cast<int>(libraries.size()); ++i) {
        const TreeItem node = tree_.InsertItem(libraries[static_cast<std::size_t>(i)].name);
        tree_.SetItemData(node, DirectoryData(i, -1));
        tree_.SetItemImage(node, 0);
        tree_.SetItemHasChildren(node, true);
    }
    return true;
}

TreeItem CNavigatorDlg::LibraryNode(int library) const {
    for (TreeItem node = tree_.GetRootItem(); node != 0; node = tree_.GetNextSibling(node))
        if (tree_.GetItemData(node) == DirectoryData(library, -1))
            return node;
    return 0;
}

TreeItem CNavigatorDlg::DirectoryNode(int library, int directory) const {
    const TreeItem parent = LibraryNode(library);
    for (TreeItem node = parent != 0 ? tree_.GetChildItem(parent) : 0; node != 0; node = tree_.GetNextSibling(node))
        if (tree_.GetItemData(node) == DirectoryData(library, directory))
            return node;
    return 0;
}

void CNavigatorDlg::OnTreeSelChanged(TreeViewNotify& notice) {
    if (notice.newItem == 0)
        return;
    const std::uintptr_t data = tree_.GetItemData(notice.newItem);
    const int library = static_cast<int>(data & ((std::uintptr_t{1} << kDirectoryShift) - 1));
    const int directory = static_cast<int>(data >> kDirectoryShift) - 1;
    if (library < 0 || library >= static_cast<int>(model_.Libraries().size()))
        return;
    library_ = library;
    directory_ = directory;
    if (directory >= 0) {
        FillFileList();
        EnableButton(kCheckOut, false);
        EnableButton(kGet, false);
        // Print and Find stay off: they are not offered here yet.
        EnableButton(kCheckAll, list_.GetItemCount() >= 2);
        return;
    }
    lines_.clear();
    list_.DeleteAllItems();
    if (!model_.Libraries()[static_cast<std::size_t>(library)].loaded)
        LoadLibrary(library, notice.newItem);
}

void CNavigatorDlg::LoadLibrary(int library, TreeItem node) {
    vorla::BeginServerWait();
    vorla::requests::RequestResult out = model_.LoadLibrary(library);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        library_ = -1;
        return;
    }
    const NavLibrary& l = model_.Libraries()[static_cast<std::size_t>(library)];
    for (int d = 0; d < static_cast<int>(l.directories.size()); ++d) {
        const TreeItem child = tree_.InsertItem(l.directories[static_cast<std::size_t>(d)].name, node);
        tree_.SetItemData(child, DirectoryData(library, d));
        tree_.SetItemImage(child, 1);
    }
    tree_.SetItemHasChildren(node, !l.directories.empty());
    tree_.Expand(node, true);
}

void CNavigatorDlg::FillFileList() {
    list_.DeleteAllItems();
    lines_.clear();
    if (!HasCurrentDirectory())
        return;
    const NavDirectory& d = model_.Libraries()[static_cast<std::size_t>(library_)]
                                .directories[static_cast<std::size_t>(directory_)];
    lines_.resize(d.files.size());
    for (int i = 0; i < static_cast<int>(d.files.size()); ++i) {
        list_.InsertItem(i, d.files[static_cast<std::size_t>(i)].fileName);
        list_.SetItemData(i, static_cast<std::uintptr_t>(i));
        ShowLine(i);
    }
}

void CNavigatorDlg::ShowLine(int line) {
    const long index = static_cast<long>(list_.GetItemData(line));
    const NavFileEntry* e = model_.File(PositionOf(line));
    if (e == nullptr || index < 0 || index >= static_cast<long>(lines_.size()))
        return;
    lines_[static_cast<std::size_t>(index)] = {e->fileName, e->description, e->serverDate, e->serverTime,
                                               e->size,     e->lockState,   e->localTime};
    list_.SetItemText(line, 0, e->fileName);
    list_.SetItemText(line, 1, e->description);
    list_.SetItemText(line, 2, ShownServerTime(e->serverDate, e->serverTime));
    list_.SetItemText(line, 3, TrimSize(e->size));
    list_.SetItemText(line, 4, ShownLock(*e));
    list_.SetItemText(line, 5, e->localTime);
}

NavPosition CNavigatorDlg::PositionOf(int line) const {
    const int file = line >= 0 && line < list_.GetItemCount() ? static_cast<int>(list_.GetItemData(line)) : -1;
    return {line, file, library_, directory_};
}

bool CNavigatorDlg::HasCurrentDirectory() const {
    if (library_ < 0 || directory_ < 0 || library_ >= static_cast<int>(model_.Libraries().size()))
        return false;
    return directory_ < static_cast<int>(model_.Libraries()[static_cast<std::size_t>(library_)].directories.size());
}

const NavFileLine* CNavigatorDlg::File(long fileIndex) const {
    if (fileIndex < 0 || fileIndex >= static_cast<long>(lines_.size()))
        return nullptr;
    return &lines_[static_cast<std::size_t>(fileIndex)];
}

bool CNavigatorDlg::IsFree(int, long fileIndex) const {
    const NavFileLine* f = File(fileIndex);
    return f != nullptr && f->lockState == "N";
}

bool CNavigatorDlg::IsLockedByMe(int, long fileIndex) const {
    const NavFileLine* f = File(fileIndex);
    return f != nullptr && f->lockState == "Y";
}

bool CNavigatorDlg::HasLocalCopy(long fileIndex) const {
    const NavFileLine* f = File(fileIndex);
    return f != nullptr && !f->localTime.empty();
}

std::vector<int> CNavigatorDlg::SelectedLines() const {
    std::vector<int> lines;
    for (int line = list_.GetNextSelected(-1); line >= 0; line = list_.GetNextSelected(line))
        lines.push_back(line);
    return lines;
}

void CNavigatorDlg::EnableButton(int id, bool enable) {
    if (Window* b = Item(id))
        b->Enable(enable);
}

void CNavigatorDlg::UpdateCheckOutButtons() {
    const std::vector<int> lines = SelectedLines();
    EnableButton(kGet, !lines.empty() && HasCurrentDirectory());
    bool free = false;
    for (int line : lines) {
        if (!IsFree(line, static_cast<long>(list_.GetItemData(line))))
            break;
        free = true;
        break;
    }
    EnableButton(kCheckOut, free);
}

void CNavigatorDlg::SelectAll() {
    for (int i = 0; i < list_.GetItemCount(); ++i)
        list_.SetItemState(i, lvis::Selected, lvis::Selected);
    UpdateCheckOutButtons();
}

void CNavigatorDlg::Report(TablesNavigatorModel::Outcome outcome, vorla::requests::RequestResult& out,
                           const NavFileEntry* e) {
    using Outcome = TablesNavigatorModel::Outcome;
    const std::string path = e != nullptr ? model_.LocalPath(*e).value_or(e->fileName) : std::string();
    switch (outcome) {
        case Outcome::Done: return;
        case Outcome::RequestFailed: vorla::ShowRequestError(this, out, true); return;
        case Outcome::Locked: vorla::ShowMessage(this, "IDE_FILE_LOCKED", "s", {path}); return;
        case Outcome::Unsafe: vorla::ShowMessage(this, "IDE_UNSAFE_TABLE_NAME", "s", {e != nullptr ? e->fileName : ""}); return;
        case Outcome::BackupFailed: vorla::admin::ReportSystemError(this, "IDE_FAILED_TO_COPY_FILE", errno, path); return;
    }
}

void CNavigatorDlg::GetSelected() {
    if (!HasCurrentDirectory())
        return;
    for (int line : SelectedLines()) {
        vorla::requests::RequestResult out;
        vorla::BeginServerWait();
        const auto outcome = model_.Get(PositionOf(line), out);
        vorla::EndServerWait();
        Report(outcome, out, model_.File(PositionOf(line)));
        ShowLine(line);
    }
    UpdateCheckOutButtons();
}

void CNavigatorDlg::CheckOutSelected() {
    if (!HasCurrentDirectory())
        return;
    for (int line : SelectedLines()) {
        vorla::requests::RequestResult out;
        vorla::BeginServerWait();
        const auto outcome = model_.CheckOut(PositionOf(line), out);
        vorla::EndServerWait();
        Report(outcome, out, model_.File(PositionOf(line)));
        ShowLine(line);
        if (const NavFileEntry* e = model_.File(PositionOf(line)))
            list_.SetItemImage(line, e->lockState == "Y" ? 1 : e->lockState == "O" ? 2 : 0);
    }
    UpdateCheckOutButtons();
}

void CNavigatorDlg::RunFileCommand(int id) {
    if (id == kCmdGet)
        GetSelected();
    else if (id == kCmdCheckOut)
        CheckOutSelected();
}

bool CNavigatorDlg::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    if (code == notify::Clicked || code == 0) {
        switch (id) {
            case kGet: GetSelected(); return true;
            case kCheckOut: CheckOutSelected(); return true;
            case kCheckAll: SelectAll(); return true;
            case kCancel:
                if (Window* frame = Parent())
                    frame->Post(msg::Close, 0, 0);
                return true;
            default: break;
        }
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

// The child frame -----------------------------------------------------------

CChildForTablesNavigator::CChildForTablesNavigator() = default;
CChildForTablesNavigator::~CChildForTablesNavigator() = default;

const MessageMap& CChildForTablesNavigator::ClassMessageMap() {
    static const MessageMap map{&MdiChild::ClassMessageMap(),
                                {
                                    MapMessage(msg::Size, &CChildForTablesNavigator::OnSize),
                                    MapMessage(msg::Destroy, &CChildForTablesNavigator::OnDestroy),
                                }};
    return map;
}

bool CChildForTablesNavigator::CreateNavigator() {
    auto dialog = std::make_unique<CNavigatorDlg>(this);
    if (!dialog->CreateAsChild(*this, Point{0, 0}) || dialog->IsEnded())
        return false;
    dialog_ = std::move(dialog);
    SetText(NavigatorText("Title", ""));
    const Rect client = ClientRect();
    dialog_->Move(Rect{0, 0, client.Width(), client.Height()});
    dialog_->Show(true);
    dialog_->Layout();
    return true;
}

LResult CChildForTablesNavigator::OnSize(WParam, LParam) {
    const LResult r = Default();
    if (dialog_ != nullptr && dialog_->IsWindow()) {
        const Rect client = ClientRect();
        dialog_->Move(Rect{0, 0, client.Width(), client.Height()});
    }
    return r;
}

LResult CChildForTablesNavigator::OnDestroy(WParam, LParam) {
    const LResult r = Default();
    Window* top = Parent();
    while (top != nullptr && top->Parent() != nullptr)
        top = top->Parent();
    if (top != nullptr && top != this)
        top->Send(msg::ParentNotify, vorla::admin::kParentNotifyDestroy, vorla::admin::kNotifyTablesNavigator);
    return r;
}

void RegisterTablesNavigator() {
    vorla::admin::AdminChildMaker maker;
    maker.make = [](vorla::admin::CMainFrame&) { return std::make_unique<CChildForTablesNavigator>(); };
    maker.opened = [](vorla::admin::CMainFrame&, MdiChild& child) {
        auto& window = static_cast<CChildForTablesNavigator&>(child);
        if (!window.CreateNavigator())
            window.Destroy();
    };
    vorla::admin::RegisterAdminChild(vorla::admin::AdminChild::TablesNavigator, maker);
}

}  // namespace vorlaadm::tables
