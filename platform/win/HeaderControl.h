#pragma once
// The column header above a multi-column list: a row of items (text, width, format)
// that the user resizes by dragging the dividers between them. Items are owner-drawn
// through DrawItem (default: the parent's msg::DrawItem); a width the user drags is
// reported to the parent as an item-changed notice, a right click as a right-click
// notice. Width changes made by code notify the same way, as the native control does.
// User-interface thread only.
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/DrawContext.h"
#include "platform/win/Window.h"

namespace vorla::win {

namespace notify {
constexpr int HeaderItemChangedA = -301;
constexpr int HeaderItemChangedW = -321;
constexpr int RightClickNotice = -5;
}  // namespace notify

namespace hdf {
constexpr unsigned Left = 0x0000;
constexpr unsigned Right = 0x0001;
constexpr unsigned Center = 0x0002;
constexpr unsigned String = 0x4000;
constexpr unsigned OwnerDraw = 0x8000;
}  // namespace hdf

struct HeaderNotify : NotifyHeader {
    int item = -1;
    int width = 0;
};

class HeaderControl : public Window {
  public:
    // Pixels either side of a divider that start a drag.
    static constexpr int kDividerGrip = 4;

    bool Create(Window* parent, const Rect& rect, int id, std::uint32_t style);

    int InsertItem(int index, std::string_view text, int width, unsigned format);  // -1 on failure
    bool DeleteItem(int index);
    void DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    int GetItemWidth(int index) const;
    // Sets the width and sends the item-changed notice (wide form).
    bool SetItemWidth(int index, int width);
    std::string GetItemText(int index) const;
    unsigned GetItemFormat(int index) const;
    // Client pixels; empty for a bad index.
    Rect GetItemRect(int index) const;
    // The item whose right divider lies at x (within the grip); -1 when none.
    int DividerAt(int x) const;

    // Owner-drawn items; false leaves them to the parent.
    virtual bool DrawItem(DrawItemRecord& record);

  protected:
    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnChildNotify(const Message& message, LResult& result) override;

  private:
    struct Item {
        std::string text;
        int width = 0;
        unsigned format = 0;
    };
    LResult OnPaint(WParam, LParam);
    LResult OnLButtonDown(WParam, LParam);
    LResult OnMouseMove(WParam, LParam);
    LResult OnLButtonUp(WParam, LParam);
    LResult OnRButtonUp(WParam, LParam);
    void NotifyChanged(int index, int code);

    std::vector<Item> items_;
    int dragItem_ = -1;
    int dragStartX_ = 0;
    int dragStartWidth_ = 0;
};

}  // namespace vorla::win
