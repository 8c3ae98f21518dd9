/*
 * Builds a navigation tree from a table of items and fills in its captions. CreateDeskTree inserts
 * the items with blank text and remembers each handle by id; LoadItemTexts later fetches the
 * server titles and sets every caption through CaptionFor. Pane heights are loaded into the page
 * set once, by AttachPages or by CreateDeskTree.
 */
#include "shell/DeskTree.h"

#include <algorithm>

namespace win = vorla::win;

namespace {

// At most 50 bytes, never ending inside a character.
std::string CutTitle(const std::string& text) {
    // text[n] is the first byte dropped; while it is a UTF-8 continuation byte the cut moves back.
    // A three-byte character at bytes 48 to 50 is left out whole, giving 48 bytes.
    std::size_t n = std::min(text.size(), DeskTree::kMaxTitle);
    if (n < text.size())
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    return text.substr(0, n);
}

}  // namespace

// --- DeskTree --------------------------------------------------------------------------------

DeskTree::DeskTree(const char* name, std::vector<DeskTreeItem> items, int pageCount, bool captionsAtCreation)
    : ABaseSwitchTree(name),
      items_(std::move(items)),
      pageCount_(pageCount),
      captionsAtCreation_(captionsAtCreation) {}

void DeskTree::AttachPages(TreePageSet& pages) {
    if (pages_ == &pages)
        return;
    pages_ = &pages;
    pages.LoadPaneHeights(pageCount_, Name().c_str());
}

bool DeskTree::CreateDeskTree(win::Window& parent, int id, const win::Rect& rect, TreePageSet& pages) {
    // Taken before pages_ is overwritten, so heights loaded by AttachPages are not loaded again.
    const bool attached = pages_ == &pages;
    pages_ = &pages;
    if (!CreateTree(parent, id, rect))
        return false;
    for (const DeskTreeItem& item : items_) {
        // The parent is looked up among the items inserted so far, so the table must list a parent
        // before its children.
        win::TreeItem parentItem = item.parent < 0 ? win::TreeView::kRoot : ItemOf(item.parent);
        // Captions are empty until the texts load; a placeholder keeps the item.
        const win::TreeItem handle = InsertItemWithId(" ", item.id, parentItem);
        SetItemText(handle, "");
        handles_.emplace_back(item.id, handle);
    }
    AddIdPairs();
    if (!attached)
        pages.LoadPaneHeights(pageCount_, Name().c_str());
    if (captionsAtCreation_)
        LoadItemTexts();
    // Roots are expanded last because a tree view item without children has nothing to expand.
    for (const DeskTreeItem& item : items_)
        if (item.parent < 0)
            Expand(ItemOf(item.id), true);
    return true;
}

win::TreeItem DeskTree::ItemOf(int id) const {
    for (const auto& [itemId, handle] : handles_)
        if (itemId == id)
            return handle;
    return 0;
}

// CaptionFor calls this for every known item, not just roots. The cast is needed because
// LoadItemText is not const.
std::string DeskTree::RootText(const DeskTreeItem& item) const {
    return const_cast<DeskTree*>(this)->LoadItemText(item.id, Name(), item.key);
}

std::string DeskTree::CaptionFor(int id, const std::vector<std::string>& titles) const {
    for (const DeskTreeItem& item : items_) {
        if (item.id != id)
            continue;
        const std::string text = RootText(item);
        if (item.title <= 0)
            return text;
        const std::size_t n = static_cast<std::size_t>(item.title);
        // Titles count from 1, so title 3 reads titles[2]; a number past the end adds an empty
        // title.
        const std::string title = n <= titles.size() ? CutTitle(titles[n - 1]) : std::string();
        return text + " " + title;
    }
    return kUnknownCaption;
}

void DeskTree::LoadItemTexts() {
    std::vector<std::string> titles;
    // A failed fetch may leave a partial list; clearing it gives every item its caption without a
    // title.
    if (!FetchTitles(titles))
        titles.clear();
    titles_ = titles;
    for (const auto& [id, handle] : handles_) SetItemText(handle, CaptionFor(id, titles_));
}
