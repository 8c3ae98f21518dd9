#include "catalog/records/itemsset/ItemsSet.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "acquisitions/requests/ItemSetRequests.h"
#include "catalog/records/itemsset/ItemsSetExpand.h"
#include "catalog/records/requests/InventoryRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientListLineParsers.h"
#include "core/ClientSettings.h"
#include "core/FileTransfer.h"
#include "core/ServiceRouter.h"
#include "core/TextTable.h"
#include "forms/ABaseFormDlg.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/AWebBrowser2.h"
#include "platform/fs/Files.h"
#include "platform/win/Message.h"
#include "print/PrintManager.h"
#include "search/ServerListRoad.h"

namespace vorla::catalog {

namespace win = vorla::win;
using requests::RequestResult;

namespace {

constexpr int kStatusAddedToSet = 26;
constexpr int kStatusDeleteRefused = 27;

}  // namespace

std::uint32_t ItemsSetTitleColour(const std::string& value) {
    const std::uint32_t fallback = win::Rgb(0, 0, 255);
    if (value.size() != 11 || value[3] != ',' || value[7] != ',')
        return fallback;
    int parts[3];
    for (int p = 0; p < 3; ++p) {
        int n = 0;
        for (int i = 0; i < 3; ++i) {
            const char c = value[static_cast<std::size_t>(p * 4 + i)];
            if (c < '0' || c > '9')
                return fallback;
            n = n * 10 + (c - '0');
        }
        if (n > 255)
            return fallback;
        parts[p] = n;
    }
    return win::Rgb(static_cast<unsigned>(parts[0]), static_cast<unsigned>(parts[1]), static_cast<unsigned>(parts[2]));
}

namespace {

bool EndsInXml(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string ext = name.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "xml";
}

}  // namespace

ItemsSetKey ItemsSetKeyOf(const std::string& keyText, const std::string& library) {
    ItemsSetKey key;
    if (keyText.empty())
        return key;
    ItemSetLine line;
    ParseItemSetLine(line, keyText.c_str());
    key.docNumber = line.number0;
    key.sequence = line.text9;
    while (!key.sequence.empty() && key.sequence.back() == ' ') key.sequence.pop_back();
    key.library = library;
    return key;
}

// --- ItemsSet ------------------------------------------------------------------------------------

void RegisterItemsSetTemplates();

ItemsSet::ItemsSet() : ABaseFormView("ItemsSet", (RegisterItemsSetTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 2);
    AddStatic(kTitle);
    AddListBox(kList, false, true);
    for (int id : {kSend, kDelete, kCancel}) AddButton(id);
    AddBrowser(kBrowser);
}

ItemsSet::~ItemsSet() {
    document_.reset();
    for (const std::string& path : tempFiles_) platform::RemoveFile(path);
}

void ItemsSet::Track(const std::string& path) {
    if (!path.empty() && std::find(tempFiles_.begin(), tempFiles_.end(), path) == tempFiles_.end())
        tempFiles_.push_back(path);
}

AListBox& ItemsSet::List() {
    return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX));
}

void ItemsSet::SetLibrary(const std::string& library) {
    library_ = library.substr(0, std::min<std::size_t>(library.size(), 5));
}

void ItemsSet::AddToResizer() {
    const std::pair<int, int> anchors[] = {{kList, 15}, {kTabs, 15}, {kTitle, 7}, {kSend, 6},
                                           {kDelete, 6}, {kCancel, 10}, {kBrowser, 15}};
    for (const auto& [id, anchor] : anchors) Resizer().AddControl(Child(id), anchor, id);
}

void ItemsSet::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    SetControlScreen(kTabs, form_screen::kEvery);
    SetControlScreen(kTitle, form_screen::kEvery);
    SetControlScreen(kCancel, form_screen::kEvery);
    for (int id : {kList, kSend, kDelete}) SetControlScreen(id, 0);
    SetControlScreen(kBrowser, 1);
    std::string colour;
    ReadProgramSetting("ItemsSet", "FgColorTitle", "000,000,255", colour, 12, 1, 0);
    if (win::Window* title = Child(kTitle))
        title->SetTextColor(ItemsSetTitleColour(colour));
    ShowScreen(FirstScreen());
    if (AScreenTabCtrl* tabs = ScreenTabs())
        tabs->SelectTab(FirstScreen());
    List().SetOwnerData(&C0917Request::Instance());
    NewResultFile(false);
}

void ItemsSet::NewResultFile(bool xml) {
    std::string path;
    if (xml ? PrintManager::NewTempXmlFileName(path) : PrintManager::NewTempHtmlFileName(path)) {
        resultPath_ = path;
        Track(path);
    }
}

const win::MessageMap& ItemsSet::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {
                                         win::MapMessage(win::msg::ScreenSwitched, &ItemsSet::OnScreenChanged),
                                     }};
    return map;
}

bool ItemsSet::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelChange();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
            case kSend: OnSend(); return true;
            case kDelete: OnDelete(); return true;
            case kCancel: OnCancel(); return true;
            default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void ItemsSet::RefreshForm() {
    SetFormEnabled(1);
    if (!library_.empty())
        Reload();
    else
        ClearSet();
}

// --- Loading -------------------------------------------------------------------------------------

void ItemsSet::Reload() {
    auto& set = C0917Request::Instance();
    set.SetLibrary(library_);
    if (itemForm_ != nullptr)
        itemForm_->ForgetItem();
    current_.clear();
    loaded_.clear();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    set.GetXml(out);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        FailReload();
        return;
    }
    title_ = set.GetRecord().setTitle;
    // Without its items the lines are still listed; selecting one then clears the item form.
    DownloadItems(set.GetRecord().serverFile);
    set.SetLibrary(library_);
    if (search::LoadFirstPage(*this, set, true) != 0) {
        FailReload();
        return;
    }
    FillList();
}

void ItemsSet::FailReload() {
    if (ABaseFormDlg* dialog = IsInSplitterDialog())
        dialog->Send(win::msg::Close, 0, 0);
    else
        ClearSet();
}

bool ItemsSet::DownloadItems(const std::string& serverFile) {
    if (serverFile.empty())
        return false;
    std::string local;
    MakeTempFileName(local);
    if (local.empty())
        return false;
    Track(local);
    if (!Transfer(local, serverFile, kTransferDownload))
        return false;
    return ReadItemsFile(local);
}

bool ItemsSet::Transfer(const std::string& local, const std::string& remote, int direction) {
    RequestResult out;
    std::string server;
    ServiceRouter* router = GetServiceRouter();
    if (router == nullptr || router->FindServer(library_, server) != 1) {
        out.status = -1;
        out.errorText = library_;
        ShowRequestError(this, out, true);
        return false;
    }
    HideBubbleMessage();
    BeginServerWait();
    TransferFileQuietly(out, server, local, remote, false, false, direction);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return false;
    }
    return true;
}

bool ItemsSet::ReadItemsFile(const std::string& path) {
    // The item form's item belongs to the document about to go: it is dropped, never
    // written back into the new set.
    if (itemForm_ != nullptr)
        itemForm_->ForgetItem();
    document_ = path.empty() ? nullptr : xml::XmlDocument::LoadWithoutEntities(path);
    current_.clear();
    loaded_.clear();
    if (!document_) {
        ShowMessage(this, "IDE_FAILED_TO_READ_FILE", "s", {path});
        return false;
    }
    ReadAllItems(*document_, current_);
    loaded_ = current_;
    return true;
}

bool ItemsSet::SaveXmlFile(const std::string& path) {
    if (!document_)
        return false;
    // The loaded document stays whole: a failed save or upload can be tried again.
    std::unique_ptr<xml::XmlDocument> written = WriteItems(*document_, current_);
    return written && written->Save(path);
}

void ItemsSet::FillList() {
    auto& set = C0917Request::Instance();
    // The title comes with GET-XML; a list reply that names one has the last word.
    if (!set.GetRecord().setTitle.empty())
        title_ = set.GetRecord().setTitle;
    if (win::Window* title = Child(kTitle))
        title->SetText(title_);
    search::ShowLoadedList(List(), set, search::ListFill::kPageLines, set.SelectedPosition());
    if (auto* browser = dynamic_cast<AWebBrowser2*>(Child(kBrowser)))
        browser->NavigateAnsi(resultPath_);
    SetDialogTitle();
    OnSelChange();
}

void ItemsSet::ClearSet() {
    AListBox& list = List();
    list.ResetEmptyLines(static_cast<int>(C0917Request::Instance().Total()), true);
    if (auto* browser = dynamic_cast<AWebBrowser2*>(Child(kBrowser)))
        browser->NavigateAnsi("");
    SetFormEnabled(0);
    if (itemForm_ != nullptr)
        itemForm_->ClearItem();
}

void ItemsSet::SetDialogTitle() {
    ABaseFormDlg* dialog = IsInSplitterDialog();
    if (current_.empty() || dialog == nullptr)
        return;
    TextTable* table = GetTextTable();
    std::string format = table != nullptr ? table->GetDialogText("ItemsSet", "Title1", "s") : std::string();
    if (format.empty())
        format = "%s";
    dialog->SetText(FormatWithArgs(format, {search::CutWhole(current_.front().DocNumber(), 100)}, 400));
}

// --- Selection -----------------------------------------------------------------------------------

std::vector<int> ItemsSet::SelectedLines() {
    std::vector<int> lines = List().GetSelItems();
    std::sort(lines.begin(), lines.end());
    return lines;
}

void ItemsSet::OnSelChange() {
    ShowSelectedItem();
    List().SetFocus();
}

void ItemsSet::ShowSelectedItem() {
    AListBox& list = List();
    const std::vector<int> selected = SelectedLines();
    EnableControl(kDelete, !selected.empty());
    EnableControl(kSend, !selected.empty());
    scratch_.Clear();
    if (selected.size() == 1) {
        if (list.IsEmptyLine(selected[0])) {
            key_ = ItemsSetKey();
            return;  // the item form keeps what it shows
        }
        key_ = ItemsSetKeyOf(search::LineKeyText(list, selected[0]), library_);
        const int index = FindItem(key_.docNumber, key_.sequence);
        if (index >= 0)
            scratch_ = current_[static_cast<std::size_t>(index)];
    } else {
        key_ = ItemsSetKey();
    }
    if (itemForm_ != nullptr)
        itemForm_->ShowItem(key_, scratch_, selected.size() == 1 ? selected[0] : -1, list.LineCount());
}

int ItemsSet::FindItem(long docNumber, const std::string& sequence) const {
    if (sequence.empty())
        return -2;
    for (std::size_t i = 0; i < current_.size(); ++i)
        if (current_[i].Matches(docNumber, sequence))
            return static_cast<int>(i);
    return -1;
}

namespace {
long DocNumberOf(const ItemsSetItem& item) {
    return search::KeyNumber(item.DocNumber(), 0, 12);
}
}  // namespace

void ItemsSet::StoreItem(const ItemsSetItem& item, int line) {
    const int index = FindItem(DocNumberOf(item), item.Sequence());
    if (index < 0)
        return;
    ItemsSetItem& stored = current_[static_cast<std::size_t>(index)];
    stored = item;
    stored.changed = 1;
    if (line >= 0)
        List().SetLineValue(line, 1);
}

void ItemsSet::RevertAndShow(long docNumber, const std::string& sequence, int line) {
    const int index = FindItem(docNumber, sequence);
    if (index < 0)
        return;
    scratch_ = loaded_[static_cast<std::size_t>(index)];
    current_[static_cast<std::size_t>(index)] = scratch_;
    if (line >= 0)
        List().SetLineValue(line, 0);
    if (itemForm_ != nullptr)
        itemForm_->ShowItem(key_, scratch_, line, List().LineCount());
}

void ItemsSet::SelectLine(int line) {
    AListBox& list = List();
    const int count = list.LineCount();
    if (count == 0)
        return;
    line = std::clamp(line, 0, count - 1);
    list.SetSel(-1, false);
    list.SetSel(line, true);
    ShowSelectedItem();
}

void ItemsSet::FlushShownItem() {
    const std::vector<int> selected = SelectedLines();
    if (selected.size() != 1 || itemForm_ == nullptr)
        return;
    ItemsSetItem flush;
    flush.Value(item_value::kDocNumber) = std::string(kFlushItemKey);
    flush.Value(item_value::kItemSequence) = std::string(kFlushItemKey);
    itemForm_->ShowItem(key_, flush, selected[0], List().LineCount());
}

bool ItemsSet::AnyItemChanged() const {
    return std::any_of(current_.begin(), current_.end(), [](const ItemsSetItem& i) { return i.changed == 1; });
}

win::LResult ItemsSet::OnScreenChanged(win::WParam screen, win::LParam) {
    const int index = static_cast<int>(screen);
    if (index == -1)
        return 0;
    if (index == 0) {
        OnSelChange();
    } else if (index == 1) {
        FlushShownItem();
        scratch_.Clear();
        key_ = ItemsSetKey();
        if (itemForm_ != nullptr)
            itemForm_->ShowItem(key_, scratch_, -1, List().LineCount());
        if (win::Window* browser = Child(kBrowser))
            browser->SetFocus();
    }
    return 1;
}

// --- Send, Delete, Cancel ------------------------------------------------------------------------

void ItemsSet::OnSend() {
    if (!search::ControlUsable(*this, kSend))
        return;
    NewResultFile(false);
    std::string localXml;
    if (!PrintManager::NewTempXmlFileName(localXml))
        return;
    Track(localXml);
    FlushShownItem();
    if (!AnyItemChanged()) {
        ShowMessage(this, "NothingToSave", "");
        return;
    }
    std::string server;
    ServiceRouter* router = GetServiceRouter();
    if (router == nullptr || router->FindServer(library_, server) != 1) {
        RequestResult out;
        out.status = -1;
        out.errorText = library_;
        ShowRequestError(this, out, true);
        return;
    }
    auto& set = C0917Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    set.GetPath(out);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    const std::string serverPath = set.GetRecord().serverFile;
    if (!SaveXmlFile(localXml)) {
        ShowMessage(this, "ItemsSetCannotSave", "s", {localXml});
        return;
    }
    // A failed upload keeps every edit: Send can be tried again.
    if (!Transfer(localXml, serverPath, kTransferUpload))
        return;
    HideBubbleMessage();
    BeginServerWait();
    set.PutXml(out, serverPath);
    EndServerWait();
    if (out.status < 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (out.status == kStatusAddedToSet)
        ShowMessage(this, "AddedToSet", "s", {out.errorText});
    else if (out.status != 0)
        ShowRequestError(this, out, true);
    const std::string resultFile = set.ResultFile();
    if (!resultFile.empty()) {
        NewResultFile(EndsInXml(resultFile));
        Transfer(resultPath_, resultFile, kTransferDownload);
    }
    if (out.status == kStatusAddedToSet) {
        CloseHost();
        return;
    }
    Reload();
}

void ItemsSet::OnDelete() {
    if (!search::ControlUsable(*this, kDelete))
        return;
    AListBox& list = List();
    const std::vector<int> selected = SelectedLines();
    if (selected.empty())
        return;
    if (selected.size() > kMaxDeleteSequences) {
        ShowMessage(this, "TooManyItemsSelected", "d", {static_cast<long>(kMaxDeleteSequences)});
        return;
    }
    // The keys of lines not fetched yet are fetched first; a line still without one is
    // reported and left alone.
    search::LoadPlaceholderPages(this, list, selected);
    std::map<long, std::vector<long>> byRecord;
    std::vector<std::pair<int, ItemsSetKey>> lines;
    for (int index : selected) {
        const ItemsSetKey key = ItemsSetKeyOf(search::LineKeyText(list, index), library_);
        if (key.docNumber == 0 || key.sequence.empty()) {
            ShowMessage(this, "ItemsSetLineWithoutKey", "d", {static_cast<long>(index + 1)});
            continue;
        }
        byRecord[key.docNumber].push_back(search::KeyNumber(key.sequence, 0, 6));
        lines.emplace_back(index, key);
    }
    if (lines.empty())
        return;
    auto& request = murek::C0916Request::Instance();
    std::vector<long> done;
    for (const auto& [record, sequences] : byRecord) {
        RequestResult out;
        HideBubbleMessage();
        BeginServerWait();
        request.Delete(out, library_, record, sequences);
        EndServerWait();
        if (out.status == kStatusDeleteRefused) {
            ShowRequestError(this, out, true);
            OnCancel();
            return;
        }
        if (out.status < 0) {
            ShowRequestError(this, out, true);
            break;
        }
        done.push_back(record);
    }
    std::vector<int> removed;
    for (const auto& [index, key] : lines) {
        if (std::find(done.begin(), done.end(), key.docNumber) == done.end())
            continue;
        const int item = FindItem(key.docNumber, key.sequence);
        if (item >= 0)
            current_[static_cast<std::size_t>(item)].deleted = 1;
        removed.push_back(index);
    }
    if (removed.empty())
        return;
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) list.DeleteLine(*it);
    const int first = removed.front();
    list.SetSel(-1, false);
    if (list.LineCount() > 0)
        list.SetSel(std::clamp(first - 1, 0, list.LineCount() - 1), true);
    OnSelChange();
}

void ItemsSet::OnCancel() {
    FlushShownItem();
    if (AnyItemChanged() && ShowMessage(this, "LostChanges", "") != 1)
        return;
    CloseHost();
}

void ItemsSet::CloseHost() {
    // As the base's Cancel: only while the button is usable, and only a hosted form.
    if (HostedMode() == 0 || !search::ControlUsable(*this, kCancel))
        return;
    if (ABaseFormDlg* dialog = IsInSplitterDialog())
        dialog->Post(win::msg::Close);
}

}  // namespace vorla::catalog
