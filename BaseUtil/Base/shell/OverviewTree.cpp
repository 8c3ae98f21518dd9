/*
 * Fills a tree with the overview entries of one record and fetches the detail text of the entry
 * the user selects. SetRecordKey only stores the key; Refresh asks the server for the entries, and
 * InsertOverviewNodes hangs each under its parent with a byte block attached. That block carries
 * the data onward: OnItemSelected takes the key of the detail request from it, and the overview
 * form reads the same bytes to find a record to hand over. A successful detail request also makes
 * this tree the one the form searches.
 */
#include "shell/OverviewTree.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/MainStatusBar.h"
#include "requests/ShellServices.h"
#include "shell/OverviewExpand.h"

namespace win = vorla::win;
using win::TreeItem;

namespace {

std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) {
        text.pop_back();
    }
    return text;
}

}  // namespace

TreeItem InsertOverviewNodes(
    ABaseNavigateTree& tree, const vorla::requests::C1507Record& reply,
    const std::function<void(TreeItem, TreeItem, const vorla::requests::OverviewNode&)>& placed) {
    constexpr int kMaxLevel = OverviewTreeCtrl::kMaxLevel;
    const int count = reply.ListedNodes();
    std::array<TreeItem, kMaxLevel + 1> lastAt{};
    int deepest = -1;
    TreeItem current = 0;
    for (int j = 0; j < count; ++j) {
        const auto& node = reply.nodes[static_cast<size_t>(j)];
        // Levels beyond the table count as its last; an entry deeper than any parent
        // known so far hangs under the item inserted last.
        int level = static_cast<int>(std::clamp<long>(node.level, 0, kMaxLevel));
        // The cap allows one step below the entry inserted last. The first entry therefore always
        // becomes level 0, and an entry of level 3 right after one of level 0 becomes level 1.
        if (level > deepest + 1) {
            level = deepest + 1;
        }
        // Zero-filled, so short keys end in a zero byte and byte 10 always separates the detail
        // key (0 to 9) from the record key (11 to 60). Readers rely on these offsets and
        // terminators.
        std::array<std::uint8_t, OverviewTreeCtrl::kBlockLength> block{};
        std::memcpy(block.data(), node.detailKey.data(), std::min<size_t>(node.detailKey.size(), 10));
        std::memcpy(block.data() + 11, node.key.data(), std::min<size_t>(node.key.size(), 50));
        block[ABaseNavigateTree::kLeafByte] = node.leaf == "Y" ? 1 : 0;
        const TreeItem parent = level == 0 ? win::TreeView::kRoot : lastAt[static_cast<size_t>(level - 1)];
        const TreeItem item = tree.InsertItem(TrimRight(node.label).substr(0, 100), parent);
        // A failed entry leaves the table and `deepest` as they were, so its children move up: for
        // levels 0, 1 (failed) and 2, the last is placed at level 1 under the first.
        if (item == 0) {
            continue;
        }
        if (!tree.SetItemBlock(item, "", block.data(), block.size())) {
            // An item without its block could be neither shown in detail nor searched, so it is
            // taken out again.
            tree.DeleteItem(item);
            continue;
        }
        lastAt[static_cast<size_t>(level)] = item;
        for (int below = level + 1; below <= kMaxLevel; ++below) {
            lastAt[static_cast<size_t>(below)] = 0;
        }
        // Follows the last entry rather than the greatest depth so far: after levels 0, 1, 2, 1 an
        // entry of level 4 is placed at level 2.
        deepest = level;
        // The server counts entries from 1. The result stays 0 when it names no entry or when that
        // entry could not be inserted.
        if (j + 1 == reply.currentNode) {
            current = item;
        }
        // Runs only for entries that were kept, with their block already attached.
        placed(item, parent, node);
    }
    return current;
}

OverviewTreeCtrl::OverviewTreeCtrl() : ABaseNavigateTree("OverviewTree") {}

bool OverviewTreeCtrl::CreateTree(win::Window& parent, int id, const win::Rect& rect) {
    if (!ABaseNavigateTree::CreateTree(parent, id, rect)) {
        return false;
    }
    // The entries' pictures, by the image index the server gives each: a picture that
    // cannot be loaded fails the creation (the tab then goes on without the tree).
    static constexpr std::initializer_list<int> kPictures{404, 400, 406, 403, 401, 407, 409,
                                                          410, 411, 413, 412, 415, 3140, 3141};
    LoadShellImages(kPictures);
    if (!SetImageList(std::vector<int>(kPictures))) {
        return false;
    }
    SetDragEnabled(true);
    return true;
}

void OverviewTreeCtrl::SetRecordKey(const char* library, long record, long value) {
    // A null library becomes empty, which Refresh treats as having no record. The tree keeps its
    // old entries until Refresh runs.
    library_ = TrimRight(library != nullptr ? std::string(library).substr(0, 23) : std::string());
    record_ = record;
    value_ = value;
}

void OverviewTreeCtrl::OnActivate() {
    // Hidden during the rebuild so that the half-filled tree is not seen.
    Show(false);
    Refresh();
    Show(true);
}

void OverviewTreeCtrl::Refresh() {
    current_ = 0;
    if (library_.empty() || record_ == 0) {
        ClearTree();
        if (pages_ != nullptr) {
            pages_->ShowOverview(nullptr);
        }
        return;
    }
    ClearTree();
    auto& request = vorla::requests::C1507Request::Instance();
    vorla::requests::RequestResult result;
    vorla::BeginServerWait();
    request.Execute(result, library_, record_);
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(this, result, true);
        return;
    }
    // No return lies between this and the matching call at the end; one added later would leave
    // switching off.
    EnableSwitching(false);
    current_ = InsertOverviewNodes(*this, request.GetRecord(), [&](TreeItem item, TreeItem, const auto& node) {
        const int image = static_cast<int>(node.image);
        SetItemImages(item, image, image);
        // The mark follows the server's leaf flag, not the items inserted, so an entry can be
        // marked as having children before any are listed.
        SetItemHasChildren(item, node.leaf != "Y");
        if (node.visible == "Y") {
            EnsureVisible(item);
        }
    });
    if (current_ != 0) {
        SelectItem(current_);
    }
    shownLibrary_ = library_;
    shownRecord_ = record_;
    // Done last because the EnsureVisible calls made during insertion may have scrolled the
    // current entry out of view.
    if (current_ != 0) {
        EnsureVisible(current_);
    }
    EnableSwitching(true);
}

void OverviewTreeCtrl::OnItemSelected(TreeItem item, int) {
    if (item == 0) {
        return;
    }
    const auto* block = ItemBlock(item);
    // The length test keeps the fixed offsets below inside the block.
    if (block == nullptr || block->size() < kBlockLength) {
        return;
    }
    const auto textAt = [&](size_t from, size_t length) {
        std::string text(reinterpret_cast<const char*>(block->data()) + from, length);
        return text.substr(0, text.find('\0'));
    };
    const std::string key = TrimRight(textAt(0, 10));
    const std::string textA = textAt(11, 50);
    // The record key starts with a five-character library: "ABC50000000123" gives "ABC50". The
    // request receives the library and the whole key.
    const std::string library = TrimRight(textA.substr(0, 5));
    // Such an entry has no detail to fetch, so the pane is emptied without asking the server.
    if (key == "NONE") {
        if (pages_ != nullptr) {
            pages_->ShowOverview(nullptr);
        }
        return;
    }
    auto& request = vorla::requests::C1502Request::Instance();
    vorla::requests::RequestResult result;
    vorla::BeginServerWait();
    request.Execute(result, library, key, textA);
    vorla::EndServerWait();
    if (result.status != 0) {
        if (pages_ != nullptr) {
            pages_->ShowOverview(nullptr);
        }
        vorla::ShowRequestError(this, result, true);
        return;
    }
    if (pages_ != nullptr) {
        pages_->ShowOverview(request.DetailText().c_str());
        if (pages_->OverviewView() != nullptr) {
            // From here on the form's buttons start their search at this tree's selected entry.
            pages_->OverviewView()->SetTree(this);
        }
    }
    Invalidate();
}
