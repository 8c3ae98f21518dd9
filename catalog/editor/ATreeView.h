#pragma once
// The tree view of the cataloguing client's panes (the editor frame's record
// trees, the navigation tree of the holdings forms): a navigation tree that
// stands in a splitter pane as a view, with the same item storage (a key and a
// block per item in numbered slots) and drag and drop as every navigation tree,
// F1 help by its name and two refresh hooks the concrete trees fill.
// User-interface thread only.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/NavigateTree.h"

namespace vorla::catalog {

// The pictures of the record trees' nodes (the editor trees, the navigation
// tree), image index 0 first; registered once, on first use.
inline constexpr int kTreeNodeImages = 14;
const std::vector<int>& TreeNodeImageIds();
void RegisterTreeNodeImages();

class ATreeView : public ABaseNavigateTree {
  public:
    // To the drop target (the first window above the tree that is no splitter).
    static constexpr unsigned kBeginDragMessage = 0x052E;  // wParam the tree, lParam the item
    static constexpr unsigned kDragOverMessage = 0x052F;   // wParam x + y * 65536, lParam the item
    static constexpr unsigned kRelayoutMessage = 0x0465;

    ATreeView() : ATreeView("") {}
    explicit ATreeView(std::string_view name);
    ~ATreeView() override;

    // Creates the tree in its pane with the view's styles.
    bool CreateView(vorla::win::Window& parent, int id, const vorla::win::Rect& rect);
    const std::string& ViewName() const { return viewName_; }

    // The refresh hooks: reload the tree's items (1 when it did), and take the
    // tables and language again (the main frame's notice after its creation).
    // Nothing here.
    virtual int Reload() { return 0; }
    virtual void RefreshTexts() {}
    // The record whose tree this is (base and document number); kept here.
    virtual void SetRecordKey(const std::string& base, long number, int flag);
    const std::string& RecordBase() const { return recordBase_; }
    long RecordNumber() const { return recordNumber_; }

    // Selects the first item whose stored block begins with `block`; false when none does.
    virtual bool SelectItemByBlock(std::span<const std::uint8_t> block);
    // Starts dragging the item and tells the drop target (kBeginDragMessage).
    void BeginItemDrag(vorla::win::TreeItem item);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::Window* DragHost() const;
    vorla::win::TreeItem FindByBlock(vorla::win::TreeItem from, std::span<const std::uint8_t> block) const;
    vorla::win::LResult OnRelayout(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnHelpMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnMouseMoveMessage(vorla::win::WParam, vorla::win::LParam);
    void OnBeginItemDrag(vorla::win::NotifyHeader& header, vorla::win::LResult& result);

    std::string viewName_;
    std::string recordBase_;
    long recordNumber_ = 0;
    vorla::win::TreeItem dragged_ = 0;
};

}  // namespace vorla::catalog
