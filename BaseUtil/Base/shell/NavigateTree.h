#pragma once
// The base of every client's navigation tree and of the page builders beside it.
// ABaseNavigateTree keeps, per item, a key text and a data block in numbered slots
// (the item's data is the slot number + 1) and hands dragged or cut-and-pasted items
// to the window that hosts it. TreePageSet lists a tree's pages (an upper and a lower
// view in the tree's splitter) with the upper pane's remembered height.
// User-interface thread only.
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/SwitchTree.h"

class MultiViewSplitter;
class OverviewExpand;

namespace shellmsg {
inline constexpr unsigned kTreeItemExpanding = 0x046E;  // to the tree's grandparent
inline constexpr unsigned kTreeCutQuery = 0x052F;       // wParam target item, lParam cut item
inline constexpr unsigned kTreeItemDropped = 0x0530;    // drop: wParam x + y * 65536, lParam item
}  // namespace shellmsg

class ABaseNavigateTree : public ABaseSwitchTree {
  public:
    static constexpr int kSlotCount = 64000;
    // Byte of a block that, when set, marks an item without children.
    static constexpr size_t kLeafByte = 112;

    explicit ABaseNavigateTree(std::string_view name = "NavigateTree");
    ~ABaseNavigateTree() override;

    bool CreateTree(vorla::win::Window& parent, int id, const vorla::win::Rect& rect);

    // Takes the lowest free slot for the item; false (item unchanged) when all are taken.
    bool SetItemBlock(vorla::win::TreeItem item, std::string_view key, const void* block, size_t length);
    int GetItemKey(vorla::win::TreeItem item, std::string& key) const;
    // Copies at most out.size() bytes of the stored block; 1 when the item has a block.
    int GetItemBlock(vorla::win::TreeItem item, std::span<std::uint8_t> out) const;
    // The stored block, or null.
    const std::vector<std::uint8_t>* ItemBlock(vorla::win::TreeItem item) const;
    void MarkSubtree(vorla::win::TreeItem item);
    // Frees every slot no item under `item` (kRoot: the whole tree) still uses; copies
    // share a slot, which stays while one of them is in the tree.
    void ReleaseUnmarked(vorla::win::TreeItem item);
    // Deletes all items and frees their slots.
    void ClearTree();
    int UsedSlots() const;

    void SetDragEnabled(bool on) { dragEnabled_ = on; }
    bool DragEnabled() const { return dragEnabled_; }
    // Starts a drag of the item (the tree's begin-drag), `at` the press in client
    // coordinates; without it the drag holds the item by its text's corner.
    void BeginDrag(vorla::win::TreeItem item, vorla::win::Point at);
    void BeginDrag(vorla::win::TreeItem item);
    bool Dragging() const { return dragging_; }

    vorla::win::TreeItem CopySubtree(vorla::win::TreeItem item, vorla::win::TreeItem target,
                                     vorla::win::TreeItem after);
    vorla::win::TreeItem CopyItem(vorla::win::TreeItem item, vorla::win::TreeItem target,
                                  vorla::win::TreeItem after);
    void ExpandAll();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  protected:
    // The drag of an item: its start (the begin-drag notice) and the cursor over the tree.
    void OnBeginDrag(vorla::win::NotifyHeader& header, vorla::win::LResult& result);
    vorla::win::LResult OnMouseMove(vorla::win::WParam, vorla::win::LParam);

  private:
    struct Slot {
        bool used = false;
        bool mark = false;
        std::string key;
        std::vector<std::uint8_t> block;
        bool hasBlock = false;
    };
    int SlotOf(vorla::win::TreeItem item) const;
    void ExpandBelow(vorla::win::TreeItem item);
    vorla::win::Window* DropTarget() const;
    void OnExpanding(vorla::win::NotifyHeader& header, vorla::win::LResult& result);
    vorla::win::LResult OnLButtonUp(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnKeyDownMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnChar(vorla::win::WParam, vorla::win::LParam);

    // Made as items take them, up to kSlotCount; a deque, so that a block handed out
    // stays where it is while later items take slots.
    std::deque<Slot> slots_;
    int firstFree_ = 0;
    bool dragEnabled_ = false;
    bool dragging_ = false;
    vorla::win::TreeItem dragItem_ = 0;
    vorla::win::TreeItem cutItem_ = 0;
};

class TreePageSet {
  public:
    static constexpr int kFullHeight = 1000;
    static constexpr size_t kMaxSection = 43;
    struct Entry {
        vorla::win::Window* upper = nullptr;
        vorla::win::Window* lower = nullptr;
        int height = 0;
    };

    TreePageSet();
    virtual ~TreePageSet();

    void SetSplitter(MultiViewSplitter* splitter) { splitter_ = splitter; }
    MultiViewSplitter* Splitter() const { return splitter_; }
    void SetEmptyViews(int upper, int lower) {
        emptyUpper_ = upper;
        emptyLower_ = lower;
    }
    void SetCurrentViews(vorla::win::Window* upper, vorla::win::Window* lower) {
        currentUpper_ = upper;
        currentLower_ = lower;
    }
    void LoadPaneHeights(int count, const char* treeName);
    int ReadPaneHeight(int k) const;
    void SavePaneHeights() const;
    void SetPaneHeight(const vorla::win::Window& view, int height);
    virtual void ActivatePage(int page);
    void ShowOverview(const char* text);
    // A page's list form reports the item it selected (flag 0; item sequence 0 when not
    // exactly one line is selected); the four further values are the list's own.
    // Nothing in the base.
    virtual void OnListSelection(int /*flag*/, long /*itemSequence*/, long, long, long, long) {}
    // Opens a page for a name and a number (the administration tree: a library's print
    // files of one process); nothing in the base.
    virtual void OpenInPage(const std::string&, long) {}

    std::vector<Entry>& Entries() { return entries_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    const std::string& Section() const { return section_; }
    int DefaultHeight() const { return defaultHeight_; }
    void SetDefaultHeight(int height) { defaultHeight_ = height; }
    // The page activated last (-1: none yet, or the empty views).
    int ActivePage() const { return activePage_; }
    int SecondDefaultHeight() const { return secondDefaultHeight_; }
    OverviewExpand* OverviewView() const { return overview_; }
    // The defaults for a screen of this many dots per inch.
    static int DefaultHeightFor(int dpi);
    static int SecondDefaultHeightFor(int dpi);

  private:
    void ShowEntry(Entry& entry);

    std::vector<Entry> entries_;
    MultiViewSplitter* splitter_ = nullptr;
    OverviewExpand* overview_ = nullptr;
    int emptyUpper_ = -1;
    int emptyLower_ = -1;
    vorla::win::Window* currentUpper_ = nullptr;
    vorla::win::Window* currentLower_ = nullptr;
    int activePage_ = -1;
    int defaultHeight_ = 400;
    int secondDefaultHeight_ = 220;
    std::string section_;
};

// Refreshes the navigation tree of the main tab view's selected tab.
void RefreshActiveNavigateTree();
// Gives the focus back to the navigation tree of the main tab view's selected tab
// (after a page changed the client's current item).
void FocusActiveNavigateTree();
