#pragma once
// The further controls: report list, tree, tab strip, spin button, progress bar,
// HTML view and picture. Same conventions as Controls.h.
// User-interface thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/DrawContext.h"
#include "platform/win/Window.h"

namespace vorla::win {
struct DrawItemRecord;

// Report list (a list with columns). Notify records: notify::Click, DblClick, Return,
// RightClick, ListItemChanged (ListViewNotify), ListColumnClick, ListKeyDown,
// ListColumnWidthChanged (the user dragged a column's edge; subItem names the column)
// and ListBeginDrag (the left button pressed on a line and moved with it held down).
struct ListViewNotify : NotifyHeader {
    int item = -1;
    int subItem = 0;
    unsigned newState = 0;
    unsigned oldState = 0;
    unsigned key = 0;  // ListKeyDown: the virtual key
};
namespace lvis {
constexpr unsigned Focused = 0x0001;
constexpr unsigned Selected = 0x0002;
// The check box's state image: exactly one of them on a list with check boxes.
constexpr unsigned Unchecked = 0x1000;
constexpr unsigned Checked = 0x2000;
constexpr unsigned StateImageMask = 0xF000;
}  // namespace lvis

class ReportList : public Window {
public:
    int InsertColumn(int index, std::string_view heading, int width, int alignment = 0);  // 0 left, 1 right, 2 centre
    bool DeleteColumn(int index);
    int GetColumnCount() const;
    int GetColumnAlignment(int index) const;  // as InsertColumn's
    int GetColumnWidth(int index) const;
    bool SetColumnWidth(int index, int width);
    bool SetColumnHeading(int index, std::string_view heading);
    std::string GetColumnHeading(int index) const;
    int InsertItem(int index, std::string_view text);
    bool SetItemText(int item, int subItem, std::string_view text);
    std::string GetItemText(int item, int subItem) const;
    bool DeleteItem(int item);
    void DeleteAllItems();
    int GetItemCount() const;
    bool SetItemData(int item, std::uintptr_t data);
    std::uintptr_t GetItemData(int item) const;
    int GetNextSelected(int after = -1) const;  // -1 when none
    int GetSelectedCount() const;
    bool SetItemState(int item, unsigned state, unsigned mask);  // lvis bits
    unsigned GetItemState(int item, unsigned mask) const;
    bool EnsureVisible(int item);
    bool SetCheck(int item, bool checked);
    bool GetCheck(int item) const;
    void SetCheckBoxes(bool on);
    // The small images of the lines (image files, drawn before a line's first column),
    // and the image of a line (-1: none).
    void SetSmallImages(std::vector<std::string> imageFiles);
    bool SetItemImage(int item, int image);
    int GetItemImage(int item) const;

    // Lines between the cells.
    void SetGridLines(bool on);
    // The column header's own font (otherwise the list's).
    void SetHeaderFont(const Font& font);
    // Drawing of cells by the owner. The painter is called for every cell before it is
    // drawn, with the cell's rectangle in the context's pixels; it answers
    // kDrawDefault, kDrawInColour (default drawing with `textColour`) or kDrawSkip (it
    // drew the cell itself).
    struct CellDraw {
        int item = -1;
        int subItem = 0;
        Rect rect;
        bool focused = false;   // the line has the focus
        bool selected = false;
        Color textColour = 0;
        // Cleared by a painter that draws its own focus mark: the toolkit's is left off.
        bool focusFrame = true;
    };
    static constexpr int kDrawDefault = 0;
    static constexpr int kDrawInColour = 1;
    static constexpr int kDrawSkip = 2;
    void SetCellPainter(std::function<int(DrawContext&, CellDraw&)> painter);
    // Called after every paint of the lines' area, over what was drawn (context pixels
    // are window pixels less ItemsArea's top left).
    void SetAfterPaint(std::function<void(DrawContext&)> painter);
    // The lines' area below the header, window pixels.
    Rect ItemsArea() const;
    // A cell's rectangle in window pixels (the line's height, the column's extent,
    // following horizontal scrolling); empty when there is no such cell.
    Rect GetSubItemRect(int item, int subItem) const;
    // The line under a point of the window (-1: none) and its column (-1: none).
    int HitTest(Point point, int* subItem = nullptr) const;
    int GetFocusedItem() const;  // -1 when none
    // Horizontal scrolling in pixels.
    int GetScrollX() const;
    void ScrollX(int dx);
    void SetScrollXPosition(int position);
    // Vertical scrolling: the first line's offset in the toolkit's steps.
    int GetScrollY() const;
    void SetScrollY(int position);
    // Told of every scroll (vertical or horizontal, the new position), by the user or
    // the program.
    void SetScrollWatcher(std::function<void(bool vertical, int position)> watcher);
    void ShowVerticalScrollBar(bool show);
    void RedrawItem(int item);
    // A picture of a line that follows the cursor while it is dragged: begin with the
    // hot spot inside the line, move with screen points, end frees it.
    bool BeginDragImage(int item, Point hotSpot, Point screenPoint);
    void MoveDragImage(Point screenPoint);
    void EndDragImage();
    bool DragImageShown() const;
};

// Tree. Items are handles (0 none); kRoot and kLast for insertion.
using TreeItem = std::uintptr_t;
// What made a tree's selection change (the action of TreeSelChanged).
namespace tvc {
constexpr unsigned Unknown = 0;  // code, or anything but a press
constexpr unsigned ByMouse = 1;
constexpr unsigned ByKeyboard = 2;
}  // namespace tvc
namespace notify {
// The left button pressed on a tree item and moved with it held down (newItem the item).
constexpr int TreeBeginDrag = -407;
}  // namespace notify
struct TreeViewNotify : NotifyHeader {
    TreeItem oldItem = 0;
    TreeItem newItem = 0;
    unsigned action = 0;  // TreeItemExpanding: 1 collapse, 2 expand; TreeSelChanged: tvc::
    unsigned key = 0;
};
class TreeView : public Window {
public:
    static const MessageMap& ClassMessageMap() { return Window::ClassMessageMap(); }
    static constexpr TreeItem kRoot = 0;
    static constexpr TreeItem kLast = ~static_cast<TreeItem>(0);
    TreeItem InsertItem(std::string_view text, TreeItem parent = kRoot, TreeItem after = kLast);
    bool DeleteItem(TreeItem item);
    void DeleteAllItems();
    std::string GetItemText(TreeItem item) const;
    bool SetItemText(TreeItem item, std::string_view text);
    bool SetItemData(TreeItem item, std::uintptr_t data);
    std::uintptr_t GetItemData(TreeItem item) const;
    TreeItem GetRootItem() const;
    TreeItem GetChildItem(TreeItem item) const;
    TreeItem GetNextSibling(TreeItem item) const;
    TreeItem GetParentItem(TreeItem item) const;
    TreeItem GetSelectedItem() const;
    bool SelectItem(TreeItem item);
    // The rectangle of the item's text in client coordinates (empty when it is not shown),
    // and the item at a client point (0 for none).
    Rect GetItemTextRect(TreeItem item) const;
    TreeItem HitTest(Point point) const;
    bool Expand(TreeItem item, bool expand);
    bool IsExpanded(TreeItem item) const;
    int GetCount() const;
    TreeItem GetPrevSibling(TreeItem item) const;
    // Expands the item's ancestors (their parents are told, as by Expand) and scrolls
    // the item into view.
    bool EnsureVisible(TreeItem item);
    // The item shows an expand button even before it has children.
    bool SetItemHasChildren(TreeItem item, bool hasChildren);
    // The item images by resource id (Images.h), index 0 first; false and nothing
    // changed when one of them is unknown.
    bool SetImageList(const std::vector<int>& imageIds);
    // An index into the image list (outside it: no image).
    bool SetItemImage(TreeItem item, int image);
    int GetItemImage(TreeItem item) const;
    // An image for the item and another for it while it is selected (both indexes into
    // the image list; false and nothing changed when either is outside it).
    bool SetItemImages(TreeItem item, int image, int selectedImage);
    int GetItemSelectedImage(TreeItem item) const;
    bool SetItemBold(TreeItem item, bool bold);
    bool IsItemBold(TreeItem item) const;
    // A picture of an item that follows the cursor while it is dragged: begin with the
    // hot spot inside the item, move with screen points, end frees it.
    bool BeginDragImage(TreeItem item, Point hotSpot, Point screenPoint);
    void MoveDragImage(Point screenPoint);
    void EndDragImage();
    bool DragImageShown() const;
    // The item drawn as the place a drag would drop on (0: none).
    bool SelectDropTarget(TreeItem item);
    TreeItem GetDropHilightItem() const;
};

// Tab strip. Notify records: notify::TabSelChanging, TabSelChange. With the owner-draw
// style the strip draws the tab shapes and its parent each tab's face (msg::DrawItem),
// which a strip class takes itself by overriding DrawItem.
class TabStrip : public Window {
public:
    virtual bool DrawItem(DrawItemRecord&) { return false; }
    int InsertItem(int index, std::string_view text);
    bool DeleteItem(int index);
    void DeleteAllItems();
    int GetItemCount() const;
    std::string GetItemText(int index) const;
    bool SetItemText(int index, std::string_view text);
    int GetCurSel() const;
    int SetCurSel(int index);  // returns the previous selection or -1
    Rect GetItemRect(int index) const;
    Rect DisplayRect() const;  // the area below the tabs, client pixels
    // The tool tip shown over a tab.
    bool SetItemTip(int index, std::string_view text);
    std::string GetItemTip(int index) const;
    // The least width of a tab (icon-only tabs), 0 for none.
    void SetMinTabWidth(int width);
    // The font an owner-drawn strip draws its widest titles in (a bold selected tab):
    // tabs are made wide enough for their titles in it, not only in the strip's own.
    void SetFaceFont(const Font& font);
    // The room an owner-drawn strip's faces take beside their titles (their icons).
    void SetFaceImageWidth(int width);
    // A tab that must shorten its title keeps at least this many characters of it
    // (and an ellipsis); 0 leaves it to the toolkit.
    void SetLeastTitleLength(int characters);
    // The width of all tabs at the size their titles want, or (least) at the least
    // they may shrink to.
    int TabsWidth(bool least) const;

protected:
    bool OnChildNotify(const Message& message, LResult& result) override;
};

// Spin button. Notify record: notify::SpinDeltaPos (SpinNotify); also msg::VScroll to the parent.
struct SpinNotify : NotifyHeader {
    int pos = 0;
    int delta = 0;
};
class SpinButton : public Window {
public:
    void SetRange(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    int SetPos(int pos);  // returns the previous position
    int GetPos() const;
    void SetBuddy(Window* buddy);
    Window* GetBuddy() const;
    // As a click on the up (delta 1) or down (delta -1) arrow.
    void Step(int delta);
};

class ProgressBar : public Window {
public:
    void SetRange(int lower, int upper);
    int SetPos(int pos);
    int GetPos() const;
    int StepIt();
    void SetStep(int step);
};

// HTML view: shows HTML text or a local file; links are reported to a handler.
class HtmlView : public Window {
public:
    void SetHtml(std::string_view html);
    // Called with the target of a clicked link (the view does not follow links itself).
    void SetLinkHandler(std::function<void(const std::string&)> handler);
    bool Navigate(const std::string& pathOrUrl);  // local files only
    std::string Html() const;
    std::string PlainText() const;
    std::string CurrentSource() const;

    // History and state of what the view shows (HtmlViewExtras.cpp). Documents load at
    // once, so a view that was given one is complete (4), one never given any is
    // uninitialised (0), and stopping has nothing to stop.
    bool GoBack();
    bool GoForward();
    void Stop() {}
    void Refresh();
    int ReadyState() const;
    // The document's title (the file name without one) and its address ("file://...").
    std::string LocationName() const;
    std::string LocationUrl() const;
    // Renders the document into a PDF file (pages of A4, portrait unless `landscape`);
    // false when the file cannot be written.
    bool PrintToPdf(const std::string& path, bool landscape = false) const;
};

// The default printer: a print job without a prompt becomes a PDF file at this path
// (none set: "print.pdf" in this user's private temporary folder).
void SetDefaultPrinterFile(std::string path);
std::string DefaultPrinterFile();

// Picture: an image from a file, scaled to the control.
class Picture : public Window {
public:
    bool LoadFile(const std::string& path);
    // The message-box icon of an mb:: icon flag (IconStop, IconQuestion, IconWarning,
    // IconInformation); any other value clears the picture.
    bool ShowStandardIcon(unsigned iconFlag);
    // The mb:: icon flag shown by ShowStandardIcon (0: none).
    unsigned StandardIcon() const { return standardIcon_; }
    void Clear();
    bool HasImage() const;
    Size ImageSize() const;

private:
    unsigned standardIcon_ = 0;
};

// The object the layer makes for a template child of one of these classes.
std::unique_ptr<Window> MakeExtraControlObject(const std::string& className);

}  // namespace vorla::win
