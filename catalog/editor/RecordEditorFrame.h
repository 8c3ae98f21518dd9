#pragma once
// The frame of the record editors: one row of two columns, each holding a record
// editor and the record's tree, of which one shows at a time. Column 0 is always
// in use; column 1 only with the MultiEditor switch on, and then two records are
// edited side by side and a tree item can be dragged from one record's tree onto
// the other's (the server moves it). The frame decides which editor is active,
// how wide the columns are, whether the editors or the trees show, and passes
// focus changes on to the expand pane below.
// User-interface thread only.
#include <array>
#include <span>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "catalog/editor/ATreeView.h"
#include "forms/ABaseView.h"
#include "shell/Splitters.h"

namespace vorla::catalog {

class CatalogDocument;
class EditorWorkspace;
class RecordEditor;
class RecordEditorExpand;

class RecordEditorFrame : public ABaseView {
  public:
    static constexpr unsigned kPaneActivated = 0x0541;     // wParam row, lParam column
    static constexpr unsigned kPaneDeactivated = 0x0542;
    static constexpr unsigned kPaneHeightChanged = 0x0544;  // wParam the new height
    static constexpr unsigned kTreeBeginDrag = ATreeView::kBeginDragMessage;
    static constexpr unsigned kTreeDragOver = ATreeView::kDragOverMessage;
    static constexpr unsigned kTreeDrop = 0x0530;  // wParam x + y * 65536 (source tree), lParam the item
    // An editor tree's item block: the type text at 0, the key at 11, the leaf flag last.
    static constexpr std::size_t kBlockSize = 113;
    static constexpr std::size_t kKeyOffset = 11;
    static constexpr std::size_t kTypeLength = 10;
    static constexpr int kSortCommand = 34048;

    RecordEditorFrame();
    ~RecordEditorFrame() override;

    // Creates the frame with its splitter and four views in a pane of the workspace.
    bool CreateView(vorla::win::Window& parent, int id, const vorla::win::Rect& rect);

    void SetWorkspace(EditorWorkspace* workspace) {
        if (workspace != nullptr)
            workspace_ = workspace;
    }
    void SetExpandPane(RecordEditorExpand* pane) { expand_ = pane; }
    RecordEditorExpand* ExpandPane() const { return expand_; }

    RecordEditor* GetEditor(int column) const { return column != 0 ? editor1_ : editor0_; }
    ATreeView* GetTree(int column) const { return column != 0 ? tree1_ : tree0_; }
    int GetActiveEditorIndex() const { return activeEditor_ < 0 ? 0 : activeEditor_; }
    RecordEditor* GetActiveEditor() const { return GetEditor(GetActiveEditorIndex()); }
    ATreeView* GetActiveTree() const { return GetTree(GetActiveEditorIndex()); }
    bool IsActiveEditor(const vorla::win::Window* view) const;
    void SetActiveEditor(int column);

    void ApplyEditorLayout();
    void SwitchEditorView();
    void ShowPanes(int any = 0);
    void ShowColumn(int column, int sendSort);
    void ResizeColumns();
    RecordEditor* GetEditorOfActivePane() const;
    ATreeView* GetTreeOfActivePane() const;
    vorla::win::Window* GetViewOfActivePane() const;
    void ActivateView(vorla::win::Window* view);
    MultiViewSplitter& Splitter() { return splitter_; }
    bool SingleColumn() const { return singleColumn_; }

    // The drag between the two trees (also reached through the trees' messages).
    void OnTreeBeginDrag(ATreeView* source, vorla::win::TreeItem item);
    int OnTreeDragOver(ATreeView* tree, vorla::win::Point point);
    int OnTreeDrop(ATreeView* tree, vorla::win::Point point);
    bool DragLive() const { return dragSource_ != nullptr && dragItem_ != 0; }
    vorla::win::TreeItem DropTarget() const { return dropTarget_; }

    // Gives the expand pane the active editor's record (kind 'A'); the focus does this.
    void NotifyFocus();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    bool OnCreateClient();
    void ClearDrag();
    ATreeView* TreeAtScreen(vorla::win::Point screen) const;
    void MarkTwoEditorMode(bool two);
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSetFocusMessage(vorla::win::WParam, vorla::win::LParam);
    // lParam the new language's direction ('R' right to left).
    vorla::win::LResult OnLanguageChanged(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnPaneActivated(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnPaneDeactivated(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnPaneHeightChanged(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnBeginDragMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnDragOverMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnDropMessage(vorla::win::WParam, vorla::win::LParam);

    MultiViewSplitter splitter_;
    bool singleColumn_ = true;
    RecordEditor* editor0_ = nullptr;
    RecordEditor* editor1_ = nullptr;
    ATreeView* tree0_ = nullptr;
    ATreeView* tree1_ = nullptr;
    EditorWorkspace* workspace_ = nullptr;
    RecordEditorExpand* expand_ = nullptr;
    int activeEditor_ = -1;
    ATreeView* dragSource_ = nullptr;
    vorla::win::TreeItem dragItem_ = 0;
    std::array<std::uint8_t, kBlockSize> dragParentBlock_{};
    vorla::win::TreeItem dropTarget_ = 0;
    // Server waits let other messages through: a frame closed meanwhile is left alone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The type text and key of an editor tree's item block (trailing blanks cut).
std::string TreeBlockType(std::span<const std::uint8_t> block);
std::string TreeBlockKey(std::span<const std::uint8_t> block);

}  // namespace vorla::catalog
