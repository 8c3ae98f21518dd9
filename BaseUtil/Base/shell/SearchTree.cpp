/*
 * Builds the search tab's tree, a root with three entries, and turns each selection into a call on
 * the attached page set. CreateTree inserts the items with placeholder captions and then loads the
 * real ones; AttachPages connects the pages that OnItemSelected drives. The page set itself comes
 * from a registered factory or, failing that, is the base class, whose page calls do nothing.
 */
#include "shell/SearchTree.h"

namespace win = vorla::win;
using win::TreeItem;

namespace {
// A function-local static is built at first use, so a factory can be registered even during
// another source's static initialisation.
SearchTreePagesFactory& PagesFactory() {
    static SearchTreePagesFactory factory;
    return factory;
}
}  // namespace

void SetSearchTreePagesFactory(SearchTreePagesFactory factory) { PagesFactory() = std::move(factory); }

std::unique_ptr<SearchTreePages> MakeSearchTreePages() {
    // Both an unset factory and one that returns null lead to the default page set, so the result
    // is never null.
    if (PagesFactory()) {
        if (std::unique_ptr<SearchTreePages> pages = PagesFactory()()) {
            return pages;
        }
    }
    return std::make_unique<SearchTreePages>();
}

SearchTree::SearchTree() : ABaseSwitchTree("SearchTree") {}

bool SearchTree::CreateTree(win::Window& parent, int id, const win::Rect& rect, SearchTreePages* pages) {
    if (!ABaseSwitchTree::CreateTree(parent, id, rect)) {
        return false;
    }
    // Captions come from LoadItemTexts; the items need a text to exist until then.
    items_[kRoot] = InsertItemWithId("?", kRoot);
    // The root stands out bold, with its expand button, as the other trees' roots do.
    SetItemBold(items_[kRoot], true);
    SetItemHasChildren(items_[kRoot], true);
    for (int itemId : {kFind, kBrowse, kShow}) {
        items_[itemId] = InsertItemWithId("?", itemId, items_[kRoot]);
    }
    Expand(items_[kRoot], true);
    // Only the pane heights are loaded here; selections reach a page set once AttachPages has
    // stored it.
    if (pages != nullptr) {
        pages->LoadPaneHeights(kEntries, "SearchTree");
    }
    // Choosing the root goes on to Find.
    AppendIdPair(kRoot, kFind);
    LoadItemTexts();
    return true;
}

void SearchTree::AttachPages(SearchTreePages* pages) {
    // Kept as a plain pointer and not owned: the page set must outlive its use here or be detached
    // by passing null.
    pages_ = pages;
    if (pages_ != nullptr) {
        pages_->LoadPaneHeights(kEntries, "SearchTree");
        pages_->SetTree(this);
    }
}

TreeItem SearchTree::Item(int itemId) const {
    return itemId >= 0 && itemId < kEntries ? items_[itemId] : 0;
}

void SearchTree::LoadItemTexts() {
    static constexpr const char* kAttributes[kEntries] = {"Root", "Find", "Browse", "Show"};
    for (int itemId = 0; itemId < kEntries; ++itemId) {
        // Handles are 0 until CreateTree has inserted the items, so an earlier call changes
        // nothing.
        if (items_[itemId] == 0) {
            continue;
        }
        std::string text = LoadItemText(itemId, "SearchTree", kAttributes[itemId]);
        SetItemText(items_[itemId], text.empty() ? "???" : text);
    }
}

void SearchTree::OnItemSelected(TreeItem item, int itemId) {
    if (item == 0) {
        return;
    }
    if (pages_ != nullptr) {
        // The root has no case of its own; the id pair added in CreateTree links it to Find.
        switch (itemId) {
        case kFind:
            pages_->ShowFind(1);
            break;
        case kBrowse:
            pages_->ShowBrowse(2);
            break;
        case kShow:
            pages_->ShowBrief(3);
            break;
        default:
            break;
        }
    }
    Invalidate();
}
